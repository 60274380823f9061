#pragma once

#include "core/async/outcome.h"

#include <QCoro/QCoroTask>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>

#include <type_traits>

namespace ostrel {

// Runs one function on a short-lived thread of the shared pool and resumes on the event loop
// with its result or its original error. For brief work that must not hold up the loop
// (decoding pictures, testing a file for damage, copying files).
template <typename Fn>
QCoro::Task<std::invoke_result_t<Fn>> inBackground(Fn fn)
{
    using R = std::invoke_result_t<Fn>;
    return detail::awaitOutcome<R>(QtConcurrent::run(QThreadPool::globalInstance(), detail::capturing(std::move(fn))));
}

} // namespace ostrel

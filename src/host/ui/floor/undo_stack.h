#pragma once

#include <QString>

#include <cstddef>
#include <deque>
#include <optional>

namespace ostrel {

// Undo and redo over whole snapshots. Changes recorded under the key of the change before
// them join that change's step, so a run of typing or nudging is undone at once.
template <typename T>
class UndoStack {
public:
    static constexpr std::size_t kLimit = 100;

    // `snapshot` is the state before the change.
    void record(T snapshot, std::optional<QString> key = std::nullopt)
    {
        m_future.clear();
        if (key && key == m_lastKey && !m_past.empty())
            return;
        m_lastKey = std::move(key);
        m_past.push_back(std::move(snapshot));
        if (m_past.size() > kLimit)
            m_past.pop_front();
    }
    [[nodiscard]] std::optional<T> undo(T current) { return step(m_past, m_future, std::move(current)); }
    [[nodiscard]] std::optional<T> redo(T current) { return step(m_future, m_past, std::move(current)); }
    void clear()
    {
        m_past.clear();
        m_future.clear();
        m_lastKey.reset();
    }
    void endMerge() { m_lastKey.reset(); }
    [[nodiscard]] bool canUndo() const { return !m_past.empty(); }
    [[nodiscard]] bool canRedo() const { return !m_future.empty(); }

private:
    std::optional<T> step(std::deque<T>& from, std::deque<T>& to, T current)
    {
        if (from.empty())
            return std::nullopt;
        m_lastKey.reset();
        to.push_back(std::move(current));
        T back = std::move(from.back());
        from.pop_back();
        return back;
    }

    std::deque<T> m_past;
    std::deque<T> m_future;
    std::optional<QString> m_lastKey;
};

} // namespace ostrel

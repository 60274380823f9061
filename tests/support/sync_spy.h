#pragma once

#include <QStringList>

namespace ostrel::test {

// Records what fsync forces to the disk while it lives: this test program's fsync stands in
// for the C library's, passes every call on and notes the file or folder by its real path.
class SyncSpy {
public:
    SyncSpy();
    ~SyncSpy();
    SyncSpy(const SyncSpy&) = delete;
    SyncSpy& operator=(const SyncSpy&) = delete;

    // The real paths synced so far, in order.
    [[nodiscard]] QStringList synced() const;
};

} // namespace ostrel::test

/*
 * On Windows this write-failure scope does nothing and reports itself unsupported.
 */
#include "support/write_failure.h"

ScopedWriteFailure::ScopedWriteFailure() = default;

ScopedWriteFailure::~ScopedWriteFailure() = default;

bool ScopedWriteFailure::Supported() { return false; }

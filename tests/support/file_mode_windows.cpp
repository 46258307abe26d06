/*
 * Inert on Windows: keeps the path, changes no permission, reports unsupported.
 */
#include "support/file_mode.h"

ScopedFileMode::ScopedFileMode(const std::string& path, unsigned) : path(path) {}

ScopedFileMode::~ScopedFileMode() = default;

bool ScopedFileMode::Supported() { return false; }

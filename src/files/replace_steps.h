#pragma once
// The steps of ReplaceFileContent on POSIX, and the hook between them that only tests define.

enum class ReplaceStep {
    kLookAtFile,       // the old file's type and permissions are read (the folder is open)
    kCheckPermission,  // write permission to the old file is checked (only when there is one)
    kCreateUnnamed,    // the new file is created without a name
    kCreateNamed,      // or, where that is not possible, under a hidden name
    kWrite,            // its content is written and flushed
    kName,             // the unnamed file gets its hidden name
    kPlace,            // the new file is renamed over the old one
    kSyncFolder,       // the folder is flushed, making the rename durable
};

// Called before each step when defined; the program never defines it, so there it is null and
// never called. Returns 0 to let the step run, or an errno value that the step then fails with
// as if the system had returned it (EOPNOTSUPP before kCreateUnnamed: a file system without
// unnamed files).
[[gnu::weak]] int OnReplaceStep(ReplaceStep step);

#include "app/file_refusals.h"

#include "app/file_names.h"

#include <wx/translation.h>

ProgramFileContent ReadProgramAt(const wxString& path) {
    ProgramFileContent content;
    content.read = ProgramReadResult::kUnusableName;
    std::string system_path;
    if (!path.empty() && SystemPath(path, system_path)) content = ReadProgram(system_path);
    return content;
}

namespace {

// Why the file could not be read, or is no quorvel timer file: empty when it was read.
wxString ReadProblem(ProgramReadResult result) {
    switch (result) {
        case ProgramReadResult::kRead:
        case ProgramReadResult::kNotAnElement:
            return {};
        case ProgramReadResult::kNotFound:
            return _("The file was not found: it may have been moved, renamed or deleted. Please "
                     "check its name, or choose it with Open.");
        case ProgramReadResult::kPermissionDenied:
            return _("Permission denied: you may not read this file. Please ask its owner to let "
                     "you read it, or open a copy of it.");
        case ProgramReadResult::kFolder:
            return _("This is a folder, not a file. Please choose a program file (.qvl) in it.");
        case ProgramReadResult::kNotRegularFile:
            return _("This is a special file (such as a pipe or a socket), not a regular file, so "
                     "it was not read. Please choose a program file (.qvl).");
        case ProgramReadResult::kTooLarge:
            // TRANSLATORS: %zu is the largest size of a program file, in mebibytes (MiB).
            return wxString::Format(_("The file is larger than %zu MiB, too large to be a quorvel "
                                      "timer file, so it was not read. Please choose a quorvel "
                                      "timer file."),
                                    kMaxProgramFileBytes / (1024 * 1024));
        case ProgramReadResult::kUnusableName:
            return _("The file's name cannot be passed to the system (it is not valid Unicode), so "
                     "the file cannot be opened by it. Please rename the file and open it again.");
        case ProgramReadResult::kReadFailed:
            return _("The system could not read the file. Please check that the disk or network "
                     "drive holding it is still there, and try again.");
    }
    return {};
}

// Why a program root holds no program this window can show; empty when it holds one, or is
// no program root at all.
wxString ContentProblem(const ProgramFileContent& content) {
    const wxString device = wxString::FromUTF8(content.device_name);
    switch (content.content) {
        case ProgramContentResult::kProgram:
        case ProgramContentResult::kNotProgramFile:
            return {};
        case ProgramContentResult::kNoDevice:
            // TRANSLATORS: Why a file holds no program this program can open, the end of the
            // sentence "This file holds no feeding program this program can open: %s."
            return _("it names no device");
        case ProgramContentResult::kUnknownDevice:
            // TRANSLATORS: Why a file holds no program this program can open, the end of a
            // sentence; %s is the device's name the file gives.
            return wxString::Format(_("the device \"%s\" is not one this program knows"), device);
        case ProgramContentResult::kNoEditor:
            // TRANSLATORS: Why a file holds no program this program can open, the end of a
            // sentence; %s is the device's name the file gives.
            return wxString::Format(_("this program has no editor for the device \"%s\""), device);
        case ProgramContentResult::kInvalidSimpleBody:
            // TRANSLATORS: Why a file holds no program this program can open, the end of a
            // sentence. Simple is the name of a program mode.
            return _("its content is not a valid Simple program (it may be damaged, or hold a "
                     "program of the other mode)");
        case ProgramContentResult::kInvalidAdvancedBody:
            // TRANSLATORS: Why a file holds no program this program can open, the end of a
            // sentence. Advanced is the name of a program mode.
            return _("its content is not a valid Advanced program (it may be damaged, or hold a "
                     "program of the other mode)");
    }
    return {};
}

// What the user can do after a failed save, by what was saved.
struct SaveAdvice {
    wxString heading;      // with the file's name, then the problem
    wxString read_only;
    wxString no_folder;
    wxString reserved_name;
    wxString write_failed;
};

SaveAdvice AdviceFor(SavedFile what) {
    switch (what) {
        case SavedFile::kProgram:
            // TRANSLATORS: The first %s is the file's name, the second why it was not saved.
            return {_("Unable to save file \"%s\".\n\n%s"),
                    _("The file is read-only, so it was not changed. Please save the program "
                      "under another name with Save As, or allow writing to the file."),
                    _("Its folder does not exist (any more): it may have been removed, renamed or "
                      "disconnected. Nothing was written. Please save the program with Save As "
                      "into a folder that exists."),
                    _("Windows does not allow this name for a file. Please save the program under "
                      "another name."),
                    _("Please check that the folder exists, that you may write to it and that "
                      "the disk is not full. The file was not changed.")};
        case SavedFile::kUsbLog:
            // TRANSLATORS: The first %s is the file's name, the second why it was not saved.
            return {_("Unable to save the USB log to \"%s\".\n\n%s"),
                    _("The file is read-only, so it was not changed. Please save the log under "
                      "another name, or allow writing to the file."),
                    _("Its folder does not exist (any more): it may have been removed, renamed or "
                      "disconnected. Nothing was written. Please save the log into a folder that "
                      "exists."),
                    _("Windows does not allow this name for a file. Please save the log under "
                      "another name."),
                    _("Please check that the folder exists, that you may write to it and that the "
                      "disk is not full. Nothing was written.")};
    }
    return AdviceFor(SavedFile::kProgram);  // not reached
}

}  // namespace

wxString OpenRefusal(const wxString& path, const ProgramFileContent& content) {
    if (path.empty()) {
        return _("Unable to open the chosen file.\n\nIts name cannot be read as text (it is not valid "
                 "UTF-8), so the file cannot be opened by it. Please rename the file and open it again.");
    }
    const wxString shown = ReadablePath(path);
    const wxString read_problem = ReadProblem(content.read);
    if (!read_problem.empty()) {
        // TRANSLATORS: The first %s is the file's name, the second why it could not be opened.
        return wxString::Format(_("Unable to open \"%s\".\n\n%s"), shown, read_problem);
    }
    const wxString content_problem = ContentProblem(content);
    if (content_problem.empty()) {
        // TRANSLATORS: %s is the file's name.
        return wxString::Format(_("Unable to load file. Please verify the file is a quorvel timer file "
                                  "and the path is valid.\n\nThe file \"%s\" is not a quorvel timer "
                                  "file, so this program cannot open it."),
                                shown);
    }
    // TRANSLATORS: The first %s is the file's name, the second why it holds no program this
    // program can open, such as "it names no device".
    return wxString::Format(_("Unable to open \"%s\".\n\nThis file holds no feeding program this "
                              "program can open: %s. Please choose another file."),
                            shown, content_problem);
}

wxString SaveRefusal(const wxString& path, SaveResult result, SavedFile what) {
    const SaveAdvice advice = AdviceFor(what);
    wxString problem;
    switch (result) {
        case SaveResult::kSaved:
            break;
        case SaveResult::kTooLarge:
            problem = _("The program is too large for a program file, so nothing was written. "
                        "Please remove some intervals and save again.");
            break;
        case SaveResult::kUnwritableContent:
            problem = _("A field holds a double quote, \"<\" or \">\", which a program file cannot "
                        "hold. Please remove it and save again.");
            break;
        case SaveResult::kReadOnly:
            problem = advice.read_only;
            break;
        case SaveResult::kNoFolder:
            problem = advice.no_folder;
            break;
        case SaveResult::kReservedName:
            problem = advice.reserved_name;
            break;
        case SaveResult::kWriteFailed:
            problem = advice.write_failed;
            break;
    }
    return wxString::Format(advice.heading, ReadablePath(path), problem);
}

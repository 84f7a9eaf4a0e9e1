/*
 * Collects the paths anew on each call, pairing each with a short description, without checking
 * that they exist.
 */
#include "printing/own_files.h"

#include "common/error.h"
#include "printing/print_store.h"

namespace orv {

KeptFiles ProgramsOwnFiles(const std::filesystem::path& programFolder,
                           const std::filesystem::path& executableFolder,
                           const std::filesystem::path& database) {
    KeptFiles kept;
    kept.files.push_back({database, "the reference database"});
    try {
        kept.files.push_back(
            {PrintStorePath(SystemPrintStoreFolders(programFolder, executableFolder)),
             "the print store"});
    } catch (const Error&) {
        // No folder for a print store: there is none to keep.
    }
    // Both folders are listed even when they are the same, so the list can hold one path twice.
    kept.folders.push_back({programFolder, "the program folder"});
    kept.folders.push_back({executableFolder, "the program folder"});
    return kept;
}

}  // namespace orv

/*
 * Writes a tool resource to a file and adds the execute bit for owner, group and others, telling
 * the caller whether both worked.
 */
#include "glimra/core/carried_tool.h"

#include "glimra/core/work_folder_names.h"
#include "platform/core/paths.h"
#include "platform/core/resources.h"

namespace glimra {

bool writeCarriedTool(std::string_view resource, const std::filesystem::path& file) {
    namespace fs = std::filesystem;
    // A true result from writeResourceToFile is taken as the write failing, and no permissions are
    // touched.
    if (platform::writeResourceToFile(kToolResourceType, resource, file)) return false;
    std::error_code error;
    // The path is resolved ignoring case first, so the file found on disk is the one whose bits
    // change.
    fs::permissions(platform::resolveIgnoringCase(file), fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec,
                    fs::perm_options::add, error);
    return !error;
}

}  // namespace glimra

#pragma once
// The option codes after a file line's destination: the file type word, then the words (and the MIME
// text) that type takes, each after a comma, in this order:
//   FF | FILE                      nothing more
//   FT | FILETEXT                  [TC | TS | TA | TE]
//   FR | FILERUN                   [RI | RR | RB] [RS | RE | RW]
//   FN | FILENULL                  nothing more
//   FM | FILEMIME                  ["mime/type"] [RS | RE | OC | RW | OW]
// No code at all means FF.

#include "tools/makesis/core/package_model.h"
#include "tools/makesis/core/token_cursor.h"

namespace makesis {

struct FileOptions {
    FileType type = FileType::File;
    std::uint32_t details = 0;
    std::string mime;
    bool textButtonGiven = false;  // FT with TC, TS, TA or TE
};

// Throws DescriptionError for an unknown or misplaced word and for RR or RB without RW.
FileOptions parseFileOptions(TokenCursor& in);

}  // namespace makesis

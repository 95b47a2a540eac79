/*
 * Gives a written destination a drive unless its second character is already ':'; a destination
 * that starts with ':' is refused before that test.
 */
#include "tools/makesis/core/install_path.h"

#include "tools/makesis/core/diagnostic.h"

namespace makesis {

Text installDestination(const Text& written, int line) {
    if (!written.empty() && written[0] == u':')
        throw DescriptionError(line, "destination \"" + utf8FromUtf16(written) + "\" starts with ':'");
    if (written.size() >= 2 && written[1] == u':') return written;
    if (!written.empty() && written[0] == u'\\') return u"c:" + written;
    return u"c:\\" + written;
}

}  // namespace makesis

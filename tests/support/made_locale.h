#pragma once
// A locale the system may not have, built with localedef into a folder of the test program's own once,
// on first use, and found through LOCPATH; the system's own locales stay as they are. In force for the
// life of a LocaleInForce: LC_ALL names it and LOCPATH its folder, both put back after.

#include "support/core/scoped_variable.h"

#include <QString>

#include <filesystem>
#include <optional>
#include <string>

namespace test_support {

struct MadeLocale {
    std::string name;              // as LC_ALL takes it, e.g. "ru_RU.CP1251"
    std::filesystem::path folder;  // what LOCPATH names
    QString failure;               // why it could not be made; empty when it was
};

// ru_RU in the code page CP1251 (needs localedef and the locale sources of the `locales` package).
const MadeLocale& russianCp1251Locale();

class LocaleInForce {
public:
    explicit LocaleInForce(const MadeLocale& locale)
        : all_("LC_ALL", locale.name), path_("LOCPATH", locale.folder.string()) {}
    // One of the system's own locales ("C.UTF-8"): LOCPATH is unset meanwhile.
    explicit LocaleInForce(const std::string& systemLocale) : all_("LC_ALL", systemLocale), path_("LOCPATH", std::nullopt) {}

private:
    ScopedVariable all_;
    ScopedVariable path_;
};

}  // namespace test_support

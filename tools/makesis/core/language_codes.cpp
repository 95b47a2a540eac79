/*
 * Maps the two-letter language codes of the "&" line to package language numbers by searching a
 * fixed table.
 */
#include "tools/makesis/core/language_codes.h"

#include "tools/makesis/core/token_cursor.h"

namespace makesis {
namespace {

struct LanguageCode {
    std::u16string_view code;
    std::uint16_t number;
};

// "SF" stands for 11 (Swiss French) only, so South African English (48) is given by number; "SW" is
// Swedish (6) and "SH" Swahili (84); "BF" is 21 and "BG" 42.
constexpr LanguageCode languageCodes[] = {
    {u"EN", 1},  {u"FR", 2},  {u"GE", 3},  {u"SP", 4},  {u"IT", 5},  {u"SW", 6},  {u"DA", 7},
    {u"NO", 8},  {u"FI", 9},  {u"AM", 10}, {u"SF", 11}, {u"SG", 12}, {u"PO", 13}, {u"TU", 14},
    {u"IC", 15}, {u"RU", 16}, {u"HU", 17}, {u"DU", 18}, {u"BL", 19}, {u"AU", 20}, {u"BF", 21},
    {u"AS", 22}, {u"NZ", 23}, {u"IF", 24}, {u"CS", 25}, {u"SK", 26}, {u"PL", 27}, {u"SL", 28},
    {u"TC", 29}, {u"HK", 30}, {u"ZH", 31}, {u"JA", 32}, {u"TH", 33}, {u"AF", 34}, {u"SQ", 35},
    {u"AH", 36}, {u"AR", 37}, {u"HY", 38}, {u"TL", 39}, {u"BE", 40}, {u"BN", 41}, {u"BG", 42},
    {u"MY", 43}, {u"CA", 44}, {u"HR", 45}, {u"CE", 46}, {u"IE", 47}, {u"ET", 49}, {u"FA", 50},
    {u"CF", 51}, {u"GD", 52}, {u"KA", 53}, {u"EL", 54}, {u"CG", 55}, {u"GU", 56}, {u"HE", 57},
    {u"HI", 58}, {u"IN", 59}, {u"GA", 60}, {u"SZ", 61}, {u"KN", 62}, {u"KK", 63}, {u"KM", 64},
    {u"KO", 65}, {u"LO", 66}, {u"LV", 67}, {u"LT", 68}, {u"MK", 69}, {u"MS", 70}, {u"ML", 71},
    {u"MR", 72}, {u"MO", 73}, {u"MN", 74}, {u"NN", 75}, {u"BP", 76}, {u"PA", 77}, {u"RO", 78},
    {u"SR", 79}, {u"SI", 80}, {u"SO", 81}, {u"OS", 82}, {u"LS", 83}, {u"SH", 84}, {u"FS", 85},
    {u"TA", 87}, {u"TE", 88}, {u"BO", 89}, {u"TI", 90}, {u"CT", 91}, {u"TK", 92}, {u"UK", 93},
    {u"UR", 94}, {u"VI", 96}, {u"CY", 97}, {u"ZU", 98},
};

}  // namespace

// A linear search in table order that returns the number of the first entry sameWord matches.
// Numbers missing from the table, such as 48, 86 and 95, have no code and can only be written as
// numbers.
std::optional<std::uint16_t> languageNumber(std::u16string_view code) {
    for (const LanguageCode& entry : languageCodes) {
        if (sameWord(entry.code, code)) return entry.number;
    }
    return std::nullopt;
}

}  // namespace makesis

/*
 * Maps a condition variable's name to the numeric attribute id that the package stores. Fixed
 * names are found by a case-insensitive linear scan of the table. Failing that, a name of the form
 * optionN, with N from 1 to 128, maps to 0x2000 plus N.
 */
#include "tools/makesis/core/condition_variables.h"

#include "tools/makesis/core/number_text.h"
#include "tools/makesis/core/token_cursor.h"

namespace makesis {
namespace {

struct Variable {
    std::u16string_view name;
    std::int32_t id;
};

// The ids skip values, such as 0x0C and 0x0D, that no name here yields; each name maps to exactly
// one id.
constexpr Variable variables[] = {
    {u"Manufacturer", 0x00}, {u"ManufacturerHardwareRev", 0x01}, {u"ManufacturerSoftwareRev", 0x02},
    {u"ManufacturerSoftwareBuild", 0x03}, {u"Model", 0x04}, {u"MachineUid", 0x05},
    {u"DeviceFamily", 0x06}, {u"DeviceFamilyRev", 0x07}, {u"CPU", 0x08}, {u"CPUArch", 0x09},
    {u"CPUABI", 0x0A}, {u"CPUSpeed", 0x0B}, {u"SystemTickPeriod", 0x0E}, {u"MemoryRAM", 0x0F},
    {u"MemoryRAMFree", 0x10}, {u"MemoryROM", 0x11}, {u"MemoryPageSize", 0x12}, {u"PowerBackup", 0x15},
    {u"Keyboard", 0x18}, {u"KeyboardDeviceKeys", 0x19}, {u"KeyboardAppKeys", 0x1A},
    {u"KeyboardClick", 0x1B}, {u"KeyboardClickVolumeMax", 0x1E}, {u"DisplayXPixels", 0x1F},
    {u"DisplayYPixels", 0x20}, {u"DisplayXTwips", 0x21}, {u"DisplayYTwips", 0x22},
    {u"DisplayColors", 0x23}, {u"DisplayContrastMax", 0x26}, {u"Backlight", 0x27}, {u"Pen", 0x29},
    {u"PenX", 0x2A}, {u"PenY", 0x2B}, {u"PenDisplayOn", 0x2C}, {u"PenClick", 0x2D},
    {u"PenClickVolumeMax", 0x30}, {u"Mouse", 0x31}, {u"MouseX", 0x32}, {u"MouseY", 0x33},
    {u"MouseButtons", 0x37}, {u"CaseSwitch", 0x3A}, {u"LEDs", 0x3D}, {u"IntegratedPhone", 0x3F},
    {u"DisplayBrightnessMax", 0x41}, {u"KeyboardBacklightState", 0x42}, {u"AccessoryPower", 0x43},
    {u"Language", 0x1000}, {u"RemoteInstall", 0x1001},
};

constexpr std::u16string_view optionPrefix = u"option";
constexpr std::int32_t firstOptionId = 0x2000;
constexpr std::int64_t largestOptionNumber = 128;  // the options record's bitmap holds 128

}  // namespace

std::optional<std::int32_t> conditionVariable(std::u16string_view name) {
    for (const Variable& variable : variables) {
        if (sameWord(variable.name, name)) return variable.id;
    }
    // The prefix is matched without case, and a bare "option" fails the size test because nothing
    // follows it.
    if (name.size() > optionPrefix.size() && sameWord(name.substr(0, optionPrefix.size()), optionPrefix)) {
        std::u16string_view digits = name.substr(optionPrefix.size());
        // Only ASCII digits are accepted, so signs, spaces and hex forms never reach parseNumber.
        bool decimal = digits.find_first_not_of(u"0123456789") == std::u16string_view::npos;
        auto number = decimal ? parseNumber(digits) : std::nullopt;
        // Option numbers start at 1: "Option3" gives 0x2003, "option0" and "option129" are
        // unknown, and 0x2000 itself is never returned.
        if (number && *number >= 1 && *number <= largestOptionNumber)
            return firstOptionId + static_cast<std::int32_t>(*number);
    }
    return std::nullopt;
}

}  // namespace makesis

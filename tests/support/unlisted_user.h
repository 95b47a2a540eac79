#pragma once
// A start with no home at all: as root, a child becomes a user that the password database does not
// know, with no environment but the offscreen platform (as "env -i" starts it). Only root can become
// another user; elsewhere there is none.

#include <QByteArray>

#include <sys/types.h>

#include <filesystem>
#include <optional>

namespace test_support {

// The id of an unused user (also used as its group), or nothing when this process is not root.
std::optional<uid_t> unlistedUser();

// Gives a folder and everything in it to the user, so that what such a start writes there can be seen.
void giveToUser(const std::filesystem::path& folder, uid_t user);

// Starts the program so from `startFolder`, waits (with a bound) until its standard error holds `text`,
// then stops it with SIGTERM, as its box waits for someone to close it, and waits for its end. Gives
// what it wrote on standard error.
QByteArray runWithoutHome(const std::filesystem::path& program, const std::filesystem::path& startFolder,
                          uid_t user, const QByteArray& text);

}  // namespace test_support

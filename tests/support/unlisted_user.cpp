/*
 * Finds a user id that neither the password nor the group database knows, gives a folder tree to
 * it, and runs a program as that user with nothing in its environment but the offscreen platform.
 * Standard error is gathered until a given text shows or the program ends. The id from
 * unlistedUser is what the other two calls expect, and they need root to change owners and
 * identities.
 */
#include "support/unlisted_user.h"

#include "support/waiting.h"

#include <QProcess>
#include <QTest>

#include <grp.h>
#include <pwd.h>
#include <unistd.h>

#include <csignal>

namespace test_support {
namespace {

// Far above the ids that systems hand out to people and services.
constexpr uid_t kFirstCandidate = 61000;

}  // namespace

std::optional<uid_t> unlistedUser() {
    if (::geteuid() != 0) return std::nullopt;
    // Tries the thousand ids from 61000; one number must be free both as a user and as a group,
    // since it serves as both.
    for (uid_t user = kFirstCandidate; user < kFirstCandidate + 1000; ++user) {
        if (!::getpwuid(user) && !::getgrgid(user)) return user;
    }
    return std::nullopt;
}

void giveToUser(const std::filesystem::path& folder, uid_t user) {
    (void)::lchown(folder.c_str(), user, user);
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
        (void)::lchown(entry.path().c_str(), user, user);
}

QByteArray runWithoutHome(const std::filesystem::path& program, const std::filesystem::path& startFolder,
                          uid_t user, const QByteArray& text) {
    QProcess process;
    QProcessEnvironment environment;
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    process.setProcessEnvironment(environment);
    process.setWorkingDirectory(QString::fromStdString(startFolder.string()));
    // Runs in the child before the program starts: the extra groups are dropped and the group is
    // set before the user, because after setuid the process may no longer change them; any failure
    // ends the child with 126.
    process.setChildProcessModifier([user] {
        if (::setgroups(0, nullptr) != 0 || ::setgid(user) != 0 || ::setuid(user) != 0) ::_exit(126);
    });
    process.start(QString::fromStdString(program.string()), {});
    QByteArray said;
    // What it said is the caller's to judge; the wait only ends early once it has said it.
    (void)QTest::qWaitFor(
        [&] {
            said += process.readAllStandardError();
            return said.contains(text) || process.state() == QProcess::NotRunning;
        },
        kProgramStartBoundMs);
    // Still running after the wait: it gets SIGTERM first, then a hard kill if it has not ended
    // within the end bound.
    if (process.state() != QProcess::NotRunning) ::kill(static_cast<pid_t>(process.processId()), SIGTERM);
    if (!process.waitForFinished(kProgramEndBoundMs)) process.kill();
    process.waitForFinished();
    return said + process.readAllStandardError();
}

}  // namespace test_support

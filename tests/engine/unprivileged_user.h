#pragma once

#include <grp.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <functional>

namespace vocabra::testsupport {

// File permissions do not bind the superuser, whom CI runs as; the cases
// about them run as the user nobody instead.
struct UnprivilegedUser {
    uid_t uid;
    gid_t gid;
};

inline UnprivilegedUser TestUser() {
    if (::geteuid() == 0) return {65534, 65534};  // nobody, nogroup
    return {::geteuid(), ::getegid()};
}

// Runs `body` in a child process as TestUser(). What the body reports with
// EXPECT_* is printed by the child and fails the calling test here.
inline void RunAsTestUser(const std::function<void()>& body) {
    std::fflush(nullptr);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        const UnprivilegedUser user = TestUser();
        if (::geteuid() == 0 &&
            (::setgroups(0, nullptr) != 0 || ::setresgid(user.gid, user.gid, user.gid) != 0 ||
             ::setresuid(user.uid, user.uid, user.uid) != 0)) {
            std::perror("dropping privileges");
            ::_exit(2);
        }
        body();
        std::fflush(nullptr);
        ::_exit(::testing::Test::HasFailure() ? 1 : 0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
        << "the part run as an unprivileged user failed (status " << status << ")";
}

}  // namespace vocabra::testsupport

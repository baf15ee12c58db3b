#pragma once

#include <fcntl.h>
#include <spawn.h>
#include <sys/types.h>

#include <algorithm>
#include <string>
#include <vector>

extern char** environ;

namespace kestrova::testing {

// Starts the program argv[0] (a path) with this process's environment, each of `environment`
// ("NAME=value") in place of the variable of its name: with both present, the first would win.
// Its standard output and error go to /dev/null when `quiet`. The new process's id, or -1.
inline pid_t SpawnProgram(const std::vector<std::string>& argv,
                          const std::vector<std::string>& environment, bool quiet) {
    const auto named = [](const std::string& entry) {
        return entry.substr(0, entry.find('=') + 1);
    };
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        if (std::none_of(environment.begin(), environment.end(),
                         [&](const std::string& own) { return named(own) == named(entry); })) {
            env.push_back(entry);
        }
    }
    env.insert(env.end(), environment.begin(), environment.end());
    std::vector<char*> argvPtrs, envPtrs;
    for (const std::string& a : argv) {
        argvPtrs.push_back(const_cast<char*>(a.c_str()));
    }
    argvPtrs.push_back(nullptr);
    for (const std::string& e : env) {
        envPtrs.push_back(const_cast<char*>(e.c_str()));
    }
    envPtrs.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (quiet) {
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    }
    pid_t pid = -1;
    const int failed =
        posix_spawn(&pid, argv[0].c_str(), &actions, nullptr, argvPtrs.data(), envPtrs.data());
    posix_spawn_file_actions_destroy(&actions);
    return failed == 0 ? pid : -1;
}

}  // namespace kestrova::testing

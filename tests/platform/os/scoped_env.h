/*
 * Each change first records the variable's present value in a list, and the destructor replays
 * that list, so the environment is restored even when a test returns early.
 */
#pragma once
// Sets or clears environment variables for one test and puts them back afterwards.
#include <QByteArray>
#include <cstdlib>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class ScopedEnv {
public:
    ScopedEnv() = default;
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;
    ~ScopedEnv() {
        // Newest first, since a name changed twice is recorded twice: for A=1 set to 2 and then 3,
        // the list holds 1, 2, and the last write must be 1.
        for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
            if (it->second) setenv(it->first.c_str(), it->second->c_str(), 1);
            else unsetenv(it->first.c_str());
        }
    }
    void set(const std::string& name, const QByteArray& value) {
        remember(name);
        setenv(name.c_str(), value.constData(), 1);
    }
    void unset(const std::string& name) {
        remember(name);
        unsetenv(name.c_str());
    }

private:
    void remember(const std::string& name) {
        const char* old = getenv(name.c_str());
        saved_.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
    }
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

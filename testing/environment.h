#pragma once
// An environment variable set (or removed) for one test, and put back as it was after it.

#include <cstdlib>
#include <optional>
#include <string>

namespace osv::testing {

class ScopedVariable {
public:
    // Sets the variable; nothing removes it.
    ScopedVariable(std::string name, const std::optional<std::string>& value) : name_(std::move(name)) {
        if (const char* before = std::getenv(name_.c_str())) before_ = before;
        put(value);
    }
    ~ScopedVariable() { put(before_); }
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

private:
    void put(const std::optional<std::string>& value) {
#ifdef _WIN32
        // "NAME=" removes it on Windows; an empty value cannot be set there.
        ::_putenv_s(name_.c_str(), value ? value->c_str() : "");
#else
        if (value)
            ::setenv(name_.c_str(), value->c_str(), 1);
        else
            ::unsetenv(name_.c_str());
#endif
    }

    std::string name_;
    std::optional<std::string> before_;
};

}  // namespace osv::testing

#pragma once
// Outcome of an operating-system service: whether it worked and, when not, a text fit to show the operator.
#include <QString>
#include <utility>

namespace os {

struct [[nodiscard]] Status {
    bool ok = true;
    QString error;

    static Status success() { return {}; }
    static Status failure(QString error) { return {false, std::move(error)}; }
    explicit operator bool() const { return ok; }
};

}  // namespace os

#pragma once
// Keeps a progress task alive through one long statement: while it lives, SQLite calls the task's pulse
// every so many steps of every statement on `connection`.
#include "progress.h"

struct sqlite3;

namespace ui {

class PulseDuringStatements {
public:
    PulseDuringStatements(sqlite3* connection, ProgressTask& task);
    ~PulseDuringStatements();
    PulseDuringStatements(const PulseDuringStatements&) = delete;
    PulseDuringStatements& operator=(const PulseDuringStatements&) = delete;

private:
    sqlite3* connection_;
};

}  // namespace ui

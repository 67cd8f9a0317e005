#include "statement_pulse.h"

#include <sqlite3.h>

namespace ui {
namespace {

// Steps of the SQLite machine between two pulses: a few milliseconds of work, so the look at the clock
// each pulse takes costs nothing beside it.
constexpr int kStepsPerPulse = 100000;

int pulse(void* task) {
    static_cast<ProgressTask*>(task)->pulse();
    return 0;  // go on
}

}  // namespace

PulseDuringStatements::PulseDuringStatements(sqlite3* connection, ProgressTask& task) : connection_(connection) {
    if (connection_) sqlite3_progress_handler(connection_, kStepsPerPulse, pulse, &task);
}

PulseDuringStatements::~PulseDuringStatements() {
    if (connection_) sqlite3_progress_handler(connection_, 0, nullptr, nullptr);
}

}  // namespace ui

#pragma once

#include <functional>

namespace fendrik::test {

// Processes events until the condition holds or the time is up; gives the condition.
bool WaitUntil(const std::function<bool()>& condition, int timeoutMs = 10000);

// Runs the event loop for `ms` milliseconds.
void ProcessEventsFor(int ms);

} // namespace fendrik::test

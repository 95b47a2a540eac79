#pragma once
// Marks the running test failed from inside a helper, whichever framework runs it (Qt Test or
// GoogleTest), and lets the test go on so that it can still clean up.

#include <QString>

namespace test_support {

void failCurrentTest(const QString& message);

}  // namespace test_support

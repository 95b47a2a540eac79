/*
 * Reports through Qt Test when a Qt test function is running, and otherwise through GoogleTest's
 * non-fatal ADD_FAILURE.
 */
#include "test_failure.h"

#include <QTest>

#include <gtest/gtest.h>

namespace test_support {

void failCurrentTest(const QString& message) {
    const QByteArray text = message.toUtf8();
    if (QTest::currentTestFunction()) {
        QTest::qFail(text.constData(), __FILE__, __LINE__);
        return;
    }
    ADD_FAILURE() << text.constData();
}

}  // namespace test_support

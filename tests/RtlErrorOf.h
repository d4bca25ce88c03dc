#pragma once

#include "base/Errors.h"

#include <QString>

#include <functional>

// The message of the run-time error that `action` raises, or an empty string
// when it raises none.
inline QString errorOf(const std::function<void()> &action)
{
    try {
        action();
    } catch (const ERtlError &error) {
        return QString::fromStdString(error.Message());
    }
    return {};
}

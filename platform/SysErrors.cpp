#include "SysErrors.h"

#include <utility>

ERtlError::ERtlError(QString message)
    : m_message(std::move(message)), m_utf8(m_message.toStdString())
{
}

ERangeError::ERangeError() : ERtlError(QStringLiteral("範囲チェックエラー")) {}

EIntOverflow::EIntOverflow() : ERtlError(QStringLiteral("整数のオーバーフロー")) {}

EZeroDivide::EZeroDivide() : ERtlError(QStringLiteral("0 による浮動小数点数除算")) {}

EInvalidOp::EInvalidOp() : ERtlError(QStringLiteral("不正な浮動小数点数演算命令")) {}

EConvertError::EConvertError(const QString &text)
    : ERtlError(QStringLiteral("'%1' は整数ではありません").arg(text))
{
}

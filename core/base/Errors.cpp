#include "base/Errors.h"

#include "base/ReportText.h"

#include <utility>

ERtlError::ERtlError(TErrorKind kind, std::string message) : m_kind(kind), m_message(std::move(message)) {}

ERangeError::ERangeError() : ERtlError(TErrorKind::Range, "範囲チェックエラー") {}

EIntOverflow::EIntOverflow() : ERtlError(TErrorKind::IntOverflow, "整数のオーバーフロー") {}

EZeroDivide::EZeroDivide() : ERtlError(TErrorKind::ZeroDivide, "0 による浮動小数点数除算") {}

EInvalidOp::EInvalidOp() : ERtlError(TErrorKind::InvalidOp, "不正な浮動小数点数演算命令") {}

std::string OutOfMemoryMessage()
{
    return "メモリが足りません";
}

std::string UnknownErrorMessage()
{
    return "原因のわからないエラーが起きました";
}

namespace {

std::string notAnInteger(std::string_view text)
{
    std::string message(1, '\'');
    message.append(QuotedText(text)).append("' は整数ではありません");
    return message;
}

} // namespace

EConvertError::EConvertError(std::string_view text) : ERtlError(TErrorKind::Convert, notAnInteger(text)) {}

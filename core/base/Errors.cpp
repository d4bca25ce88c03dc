#include "base/Errors.h"

#include "base/Language.h"
#include "base/ReportText.h"

#include <utility>

ERtlError::ERtlError(TErrorKind kind, std::string message) : m_kind(kind), m_message(std::move(message)) {}

ERangeError::ERangeError() : ERtlError(TErrorKind::Range, Tr("範囲チェックエラー")) {}

EIntOverflow::EIntOverflow() : ERtlError(TErrorKind::IntOverflow, Tr("整数のオーバーフロー")) {}

EZeroDivide::EZeroDivide() : ERtlError(TErrorKind::ZeroDivide, Tr("0 による浮動小数点数除算")) {}

EInvalidOp::EInvalidOp() : ERtlError(TErrorKind::InvalidOp, Tr("不正な浮動小数点数演算命令")) {}

std::string OutOfMemoryMessage()
{
    return Tr("メモリが足りません");
}

std::string UnknownErrorMessage()
{
    return Tr("原因のわからないエラーが起きました");
}

namespace {

std::string notAnInteger(std::string_view text)
{
    return Fill(Tr("'{1}' は整数ではありません"), {QuotedText(text)});
}

} // namespace

EConvertError::EConvertError(std::string_view text) : ERtlError(TErrorKind::Convert, notAnInteger(text)) {}

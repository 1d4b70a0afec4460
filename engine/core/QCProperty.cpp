/*
 * Keeps one value readable as text, integers, float and vector by rewriting each view on every
 * set. Numeric setters derive the other views from their argument and zero the vector, while the
 * text setter parses the rest from the text it has stored. Notification comes last, so a change
 * function finds the views already in agreement.
 */
#include "engine/core/QCProperty.h"

#include "engine/core/QORNumber.h"
#include "engine/core/QORParse.h"
#include "engine/core/QORString.h"
#include "engine/core/QS_VECTOR2.h"

void QCProperty::SetBool(bool value) {
    intValue = value ? 1 : 0;
    uintValue = value ? 1u : 0u;
    floatValue = value ? 1.0f : 0.0f;
    text = QOR::BoolToString(value);
    vectorX = vectorY = 0;
}

void QCProperty::SetInt(int32_t value) {
    intValue = value;
    uintValue = static_cast<uint32_t>(value);
    floatValue = static_cast<float>(value);
    text = QOR::IntToString(value);
    vectorX = vectorY = 0;
    NotifyChange();
}

void QCProperty::SetUInt(uint32_t value) {
    intValue = static_cast<int32_t>(value);
    uintValue = value;
    floatValue = static_cast<float>(value);
    text = QOR::IntToString(intValue);
    vectorX = vectorY = 0;
    NotifyChange();
}

void QCProperty::SetFloat(float value) {
    floatValue = value;
    intValue = QOR::FloatToInt32(value);
    uintValue = QOR::FloatToUInt32Bits(value);
    text = QOR::FloatToString(value);
    vectorX = vectorY = 0;
    NotifyChange();
}

void QCProperty::SetString(std::string_view value) {
    text = value;
    // Parse from the stored text: the given view may point into it.
    QS_VECTOR2 vector;
    vector.Parse(text);
    vectorX = vector.x;
    vectorY = vector.y;
    // Zeros go in first because the parsers' results are not checked: a parser that leaves its
    // output alone must not leave the previous number there.
    intValue = 0;
    uintValue = 0;
    floatValue = 0;
    QOR::ParseInt(intValue, text);
    QOR::ParseUInt(uintValue, text);
    QOR::ParseFloat(floatValue, text);
    NotifyChange();
}

void QCProperty::NotifyChange() {
    if (onChange) onChange(owner, this);
}

/*
 * Reads a trophy condition from XML and measures a reported value against it. Loading turns the
 * type and operator texts into enum values and parses the value into the field for that type.
 * Evaluate then picks the same field from both records and passes it to Compare with a
 * type-specific ratio function, which handles a condition of zero before it divides.
 */
#include "engine/services/QS_TROPHY_CONDITION.h"

#include <array>
#include <string_view>

#include "engine/core/QORParse.h"
#include "engine/gui/QORGuiXml.h"

namespace {
int32_t TypeFromText(std::string_view text) {
    if (text == "float") return QS_TROPHY_CONDITION::kFloat;
    if (text == "int") return QS_TROPHY_CONDITION::kInt;
    if (text == "uint") return QS_TROPHY_CONDITION::kUnsigned;
    return QS_TROPHY_CONDITION::kBool;
}

// The position in the table is returned as the Operator value, so "!=" at position 3 becomes
// kNotEqual. The table and the enum must keep the same order.
int32_t OperatorFromText(std::string_view text) {
    // Indexed by operator.
    static constexpr std::array<std::string_view, 6> kTexts = {">", "<", "==", "!=", ">=", "<="};
    for (size_t op = 0; op < kTexts.size(); ++op)
        if (kTexts[op] == text) return static_cast<int32_t>(op);
    return QS_TROPHY_CONDITION::kAtLeast;
}

// 1 or 0 for the comparisons; the ratio e / c for "==" and ">=" (the progress towards c).
template <typename T, typename Ratio>
double Compare(int32_t op, T e, T c, Ratio ratio) {
    switch (op) {
        case QS_TROPHY_CONDITION::kGreater: return e > c ? 1.0 : 0.0;
        case QS_TROPHY_CONDITION::kLess: return e < c ? 1.0 : 0.0;
        case QS_TROPHY_CONDITION::kEqual:
        case QS_TROPHY_CONDITION::kAtLeast: return ratio(e, c);
        case QS_TROPHY_CONDITION::kNotEqual: return e != c ? 1.0 : 0.0;
        case QS_TROPHY_CONDITION::kAtMost: return e <= c ? 1.0 : 0.0;
        default: return 0.0;
    }
}

// A condition of 0 is reached by any value of at least 0.
template <typename T>
double ReachedZero(T e) {
    // For unsigned values this is 1 whatever the event holds; for floats a NaN gives 0.
    return e >= T{0} ? 1.0 : 0.0;
}
}  // namespace

bool QS_TROPHY_CONDITION::LoadFromXml(pugi::xml_node element) {
    const pugi::xml_attribute type = element.attribute("value_type");
    const pugi::xml_attribute value = element.attribute("value");
    const pugi::xml_attribute operation = element.attribute("operator");
    if (!type || !value || !operation) return false;
    name = element.attribute("name").value();
    valueType = TypeFromText(type.value());
    op = OperatorFromText(operation.value());
    const std::string_view text = value.value();
    switch (valueType) {
        case kFloat: QOR::ParseFloat(floatValue, text); break;
        case kInt: QOR::ParseInt(intValue, text); break;
        case kUnsigned: QOR::ParseUInt(uintValue, text); break;
        default: boolValue = QOR::GuiBool(text) ? 1 : 0; break;
    }
    return true;
}

double QS_TROPHY_CONDITION::Evaluate(const QS_TROPHY_CONDITION& c, const QS_TROPHY_CONDITION& e) {
    if (c.name != e.name) return 0.0;
    switch (c.valueType) {
        case kBool:
            // Booleans have no progress, so "==" and ">=" both test equality: a true event against
            // a false condition gives 0 under ">=" but 1 under ">".
            return Compare(c.op, e.boolValue, c.boolValue, [](uint8_t a, uint8_t b) { return a == b ? 1.0 : 0.0; });
        case kFloat:
            // An event of 3.0 against a condition of 4.0 gives 0.75.
            return Compare(c.op, e.floatValue, c.floatValue, [](float a, float b) {
                return b == 0.0f ? ReachedZero(a) : static_cast<double>(a / b);
            });
        case kInt:
            // In 64 bits, so that the most negative value over -1 does not overflow.
            return Compare(c.op, e.intValue, c.intValue, [](int32_t a, int32_t b) {
                // The division is done on integers before the cast, so 7 against 10 gives 0 and 25
                // against 10 gives 2.
                return b == 0 ? ReachedZero(a) : static_cast<double>(int64_t{a} / int64_t{b});
            });
        case kUnsigned:
            return Compare(c.op, e.uintValue, c.uintValue, [](uint32_t a, uint32_t b) {
                return b == 0 ? ReachedZero(a) : static_cast<double>(a / b);
            });
        default:
            return 0.0;
    }
}

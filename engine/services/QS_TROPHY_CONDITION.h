#pragma once
#include <pugixml.hpp>

#include <cstdint>
#include <string>

// A trophy's condition on a named value, and also the reported value tested against it: only
// the value of the record's type is meaningful.
struct QS_TROPHY_CONDITION {
    enum ValueType : int32_t { kBool = 0, kFloat = 1, kInt = 2, kUnsigned = 3 };
    enum Operator : int32_t { kGreater = 0, kLess = 1, kEqual = 2, kNotEqual = 3, kAtLeast = 4, kAtMost = 5 };

    // The attributes "name", "value_type" ("bool", "float", "int", "uint"; any other is bool),
    // "value" and "operator" (">", "<", "==", "!=", ">=", "<="; any other is ">="). False, and
    // the record untouched, when the type, the value or the operator is missing.
    bool LoadFromXml(pugi::xml_node element);

    // 0 when the names differ. Otherwise the comparison of the event's value with the
    // condition's, in the condition's type, as 1 or 0; "==" and ">=" give the ratio event /
    // condition on numbers (a progress: at least 1 once the value is reached). A condition of 0
    // gives 1 for an event of at least 0, and 0 below.
    static double Evaluate(const QS_TROPHY_CONDITION& condition, const QS_TROPHY_CONDITION& event);

    std::string name;
    uint8_t boolValue = 0;
    float floatValue = 0.0f;
    int32_t intValue = 0;
    uint32_t uintValue = 0;
    int32_t valueType = kBool;
    int32_t op = kGreater;
};

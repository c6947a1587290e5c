/*
 * Tests JsonWriter by making its Begin/End, Key and value calls in the order a caller would and
 * comparing Text() with the exact expected string. The writer tracks nesting itself: values at one
 * level are separated by ", ", each key is followed by ": ", and an empty container opens and
 * closes with nothing between. Cases cover empty and nested containers, escaping of keys and
 * strings, number forms, non-finite numbers and a single value written with no container.
 */
#include "JsonWriter.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <string>

namespace {

// A case name, the calls to make on a fresh writer, and the exact text they must produce.
struct WriterCase {
    std::string name;
    std::function<void(JsonWriter &)> write;
    std::string expected;
};

void PrintTo(const WriterCase &c, std::ostream *out)
{
    *out << c.name;
}

class JsonWriterCases : public testing::TestWithParam<WriterCase> {};

TEST_P(JsonWriterCases, WriteExactlyThisText)
{
    // A new writer for each case, so no separator or nesting state carries over from another case.
    JsonWriter json;
    GetParam().write(json);
    EXPECT_EQ(json.Text(), GetParam().expected);
}

constexpr double kInfinity = std::numeric_limits<double>::infinity();

INSTANTIATE_TEST_SUITE_P(
    Values, JsonWriterCases,
    testing::Values(
        WriterCase{"EmptyContainers",
                   [](JsonWriter &json) {
                       json.BeginObject();
                       json.Key("a");
                       json.BeginObject();
                       json.EndObject();
                       json.Key("b");
                       json.BeginArray();
                       json.EndArray();
                       json.EndObject();
                   },
                   R"({"a": {}, "b": []})"},
        // A value after a closed container is separated from it; one first inside is not.
        WriterCase{"NestedContainers",
                   [](JsonWriter &json) {
                       json.BeginArray();
                       json.BeginArray();
                       json.Integer(1);
                       json.Integer(2);
                       json.EndArray();
                       json.BeginObject();
                       json.Key("x");
                       json.Null();
                       json.Key("y");
                       json.BeginArray();
                       json.Boolean(true);
                       json.EndArray();
                       json.Key("z");
                       json.Boolean(false);
                       json.EndObject();
                       json.BeginArray();
                       json.EndArray();
                       json.String("end");
                       json.EndArray();
                   },
                   R"([[1, 2], {"x": null, "y": [true], "z": false}, [], "end"])"},
        // Keys are escaped as strings are; UTF-8 and DEL pass as they are.
        WriterCase{"Escaping",
                   [](JsonWriter &json) {
                       json.BeginObject();
                       json.Key("q\"\\");
                       json.String(std::string("\t\x1f\n\0\x7f", 5) + "リール");
                       json.EndObject();
                   },
                   "{\"q\\\"\\\\\": \"\\u0009\\u001f\\u000a\\u0000\x7fリール\"}"},
        WriterCase{"Numbers",
                   [](JsonWriter &json) {
                       json.BeginArray();
                       // Each value takes its shortest form: -0.0 keeps its sign, 3.0 loses its
                       // fraction, and exponents are signed with at least two digits, so 1e21
                       // prints 1e+21 and 1.5e-7 prints 1.5e-07.
                       for (const double value : {0.1, -0.0, 1e21, 3.0, 1.5e-7})
                           json.Number(value);
                       // The most negative 64-bit integer has no positive counterpart of the same
                       // type, yet it must print in full.
                       json.Integer(std::numeric_limits<std::int64_t>::min());
                       json.EndArray();
                   },
                   "[0.1, -0, 1e+21, 3, 1.5e-07, -9223372036854775808]"},
        // JSON has no such numbers; import reads these strings back.
        WriterCase{"NonFiniteNumbersAsStrings",
                   [](JsonWriter &json) {
                       json.BeginArray();
                       // These are the same words, "inf", "-inf" and "nan", that
                       // ReadNumberStrictly accepts.
                       json.Number(kInfinity);
                       json.Number(-kInfinity);
                       json.Number(std::numeric_limits<double>::quiet_NaN());
                       json.EndArray();
                   },
                   R"(["inf", "-inf", "nan"])"},
        WriterCase{"LoneValue", [](JsonWriter &json) { json.String("a\"b"); }, R"("a\"b")"}),
    [](const testing::TestParamInfo<WriterCase> &info) { return info.param.name; });

} // namespace

/*
 * Checks the shipped English and Russian texts against each other, against the keys and format
 * arguments listed here, and against the glyphs of the fonts. LoadTable and Glyphs read the real
 * files below kResources on each call, so the tests share no loaded data and can run in any order.
 * Both return a value, which rules out a fatal ASSERT inside them: a failed load is reported and
 * the test runs on with what was read. Conversions reduces a text to its format letters, so that
 * templates compare without their words.
 */
#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/core/QORString.h"
#include "engine/resources/QCStringTable.h"

namespace {
const std::string kResources = QOR_RESOURCES_DIR;
const char* const kLanguages[] = {"en", "ru"};

// A language's strings.xml read by the game's own string table.
QCStringTable LoadTable(const std::string& language) {
    QCStringTable table;
    pugi::xml_document document;
    const std::string path = kResources + "/data/" + language + "/strings.xml";
    EXPECT_TRUE(document.load_file(path.c_str())) << path;
    EXPECT_TRUE(table.LoadDocument(document)) << path;
    return table;
}

// The conversions of a template in order ("%%" is a percent sign); anything but d and s is
// returned too, so that it fails the check.
std::string Conversions(const std::string& text) {
    // "%d of 100%%" gives "d". "%5d" gives "5", because only the character right after the percent
    // sign is taken, so a width or precision fails the check as well.
    std::string found;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') continue;
        if (i + 1 < text.size() && text[i + 1] == '%') {
            // Skips the second percent sign, which would otherwise be read as the start of a new
            // conversion.
            ++i;
            continue;
        }
        // A percent sign that ends the text has no letter after it and is recorded as '?', which
        // the "ds" check rejects.
        found += i + 1 < text.size() ? text[i + 1] : '?';
        ++i;
    }
    return found;
}

// The characters a font has glyphs for, from its BMFont description.
std::set<char16_t> Glyphs(const std::string& font) {
    pugi::xml_document document;
    const std::string path = kResources + "/data/share/font/" + font + ".xml";
    EXPECT_TRUE(document.load_file(path.c_str())) << path;
    std::set<char16_t> glyphs;
    for (const pugi::xml_node& glyph : document.child("font").child("chars").children("char")) {
        // The id is the character's code, so 65 becomes u'A'. The cast keeps 16 bits, the size of
        // the units Utf8ToUtf16 yields for the comparison.
        glyphs.insert(static_cast<char16_t>(glyph.attribute("id").as_uint()));
    }
    return glyphs;
}

TEST(ShippedStrings, BothLanguagesHaveTheSameKeysOnceEach) {
    std::map<std::string, std::set<std::string>> keys;
    for (const char* language : kLanguages) {
        SCOPED_TRACE(language);
        const QCStringTable table = LoadTable(language);
        // Without rows the loop below would check nothing, and two empty key sets would compare
        // equal.
        ASSERT_GT(table.GetRowCount(), 0);
        for (const QCStringTable::Row& row : table.GetRows()) {
            // insert reports false in second when the key is already in the set, which is how a
            // repeated row shows up.
            EXPECT_TRUE(keys[language].insert(row.key).second) << "twice: " << row.key;
            EXPECT_FALSE(row.text.empty()) << row.key;
            EXPECT_NE(row.text, "Value not loaded") << row.key;
        }
    }
    EXPECT_EQ(keys["en"], keys["ru"]);
}

TEST(ShippedStrings, TemplatesTakeOnlyNumbersAndTextsAlikeInEveryLanguage) {
    const QCStringTable english = LoadTable("en");
    const QCStringTable russian = LoadTable("ru");
    for (const QCStringTable::Row& row : english.GetRows()) {
        const std::string conversions = Conversions(row.text);
        // A text without conversions gives an empty string, for which find_first_not_of also
        // returns npos, so plain texts pass.
        EXPECT_EQ(conversions.find_first_not_of("ds"), std::string::npos) << row.key << ": " << row.text;
        EXPECT_EQ(Conversions(std::string(russian.Lookup(row.key))), conversions) << row.key;
    }
    // The templates whose argument the code fixes.
    const std::map<std::string, std::string> fixed = {
        {"title_txt_hello_profile", "s"}, {"confirm_txt_second_chance_buy", "s"}, {"confirm_txt_pack_buy", "d"},
        {"gp_start_txt_level", "d"},      {"gp_finish_txt_level", "d"},           {"tutorial_finish_txt_level", "d"},
        {"trophy_get_txt_bonus", "d"},    {"bonus_txt_amount", "d"},             {"windowname_txt_premium", ""},
        {"title_txt_hello", ""},          {"title_txt_profile_change", ""},      {"title_txt_hello_default_name", ""},
        {"loading", ""},                  {"heart_txt_full", ""}};
    for (const auto& [key, conversions] : fixed) {
        // A lookup that gives back the key itself counts as a missing text.
        EXPECT_NE(english.Lookup(key), key) << key << " is missing";
        EXPECT_EQ(Conversions(std::string(english.Lookup(key))), conversions) << key;
    }
}

TEST(ShippedStrings, TrophiesAndStoreItemsHaveTheirTexts) {
    std::vector<std::string> keys = {"hint_start", "refill_hint", "error", "life", "life_refill"};
    for (const char* trophy : {"pack1", "pack2", "pack3", "pack4", "training01", "hints01_no", "noerrors01", "hints01",
                               "intime01", "lives01_buy", "stars01", "stars02", "stars03", "currency01", "currency02",
                               "currency03", "alltrophies"}) {
        keys.push_back(std::string("achievements_txt_") + trophy + "_name");
        keys.push_back(std::string("achievements_txt_") + trophy + "_desc");
    }
    for (const char* language : kLanguages) {
        const QCStringTable table = LoadTable(language);
        for (const std::string& key : keys) EXPECT_NE(table.Lookup(key), key) << language << ": " << key;
    }
}

TEST(ShippedStrings, EveryCharacterHasAGlyphInTheTextFonts) {
    for (const char* font : {"small", "med", "big"}) {
        const std::set<char16_t> glyphs = Glyphs(font);
        // Stops here when a font has no glyphs, instead of reporting each character of both
        // languages.
        ASSERT_FALSE(glyphs.empty()) << font;
        for (const char* language : kLanguages) {
            const QCStringTable table = LoadTable(language);
            for (const QCStringTable::Row& row : table.GetRows()) {
                for (char16_t character : QOR::Utf8ToUtf16(row.text)) {
                    // A line break needs no glyph.
                    if (character == u'\n') continue;
                    EXPECT_EQ(glyphs.count(character), 1u)
                        << font << " has no glyph U+" << std::hex << int(character) << " of " << language << " "
                        << row.key;
                }
            }
        }
    }
    // The clue font draws numbers only.
    const std::set<char16_t> clue = Glyphs("clue");
    for (char16_t digit = u'0'; digit <= u'9'; ++digit) EXPECT_EQ(clue.count(digit), 1u);
}
}  // namespace

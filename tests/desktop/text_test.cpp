/*
 * Tests the way of text from bytes to lines on the screen: decoding UTF-8, finding characters in
 * the fonts, breaking lines and editing a line. The font tests take their characters from the
 * source tree and from the name check of registration, so a new text or a looser check can make
 * them fail. Widths are measured with the real fonts.
 */
#include <fstream>

#include <gtest/gtest.h>

#include "desktop/graphics/text_block.h"
#include "desktop/graphics/utf8.h"
#include "desktop/ui/line_editor.h"
#include "menus/top/player_name.h"

namespace dashlings::desktop {
namespace {

TEST(Utf8, KeepsWhatIsValidAndMarksTheRest) {
    EXPECT_EQ(decodeUtf8("aéあ😀"), U"aéあ😀");
    EXPECT_EQ(encodeUtf8(U"aéあ😀"), "aéあ😀");
    // Each bad byte gives one mark of its own, so the cut-off "\xE3\x81" gives two. The others are
    // a stray continuation byte, a byte UTF-8 never uses, an overlong form, a surrogate and a
    // value above U+10FFFF. The z shows that decoding picks up again right after them.
    for (const std::string bad : {"\x80", "\xFF", "\xE3\x81", "\xC0\xAF", "\xED\xA0\x80", "\xF4\x90\x80\x80"}) {
        EXPECT_EQ(decodeUtf8(bad + "z" + bad),
                  std::u32string(bad.size(), U'\uFFFD') + U"z" + std::u32string(bad.size(), U'\uFFFD'));
    }
}

TEST(Fonts, HaveEveryCharacterOfTheGamesTextsAndOfLikelyNames) {
    std::string text = "Žofie Ωμέγα Женя ★♪♥ 髙﨑龘";
    for (const auto& entry : std::filesystem::recursive_directory_iterator(DASHLINGS_SOURCES)) {
        if (!entry.is_regular_file()) continue;
        std::ifstream file(entry.path());
        text.append(std::istreambuf_iterator<char>(file), {});
    }
    // The arrow is not in the names above, so finding it proves that the source files were really
    // read.
    ASSERT_NE(text.find("→"), text.npos);

    const Fonts fonts;
    std::u32string missing = decodeUtf8(text);
    // A character stays in the list if either font lacks it, and the failure then prints just
    // those.
    std::erase_if(missing,
                  [&](char32_t character) { return fonts.normal.has(character) && fonts.bold.has(character); });
    EXPECT_EQ(encodeUtf8(missing), "");
    // Shows that has can say no, without which the check above would prove nothing.
    EXPECT_FALSE(fonts.normal.has(U'\U0010FFFD'));
}

TEST(Fonts, DrawEveryCharacterThatRegistrationTakes) {
    const Fonts fonts;
    std::u32string missing;
    int taken = 0;
    for (char32_t character = 0; character <= 0x10FFFF; ++character) {
        // Surrogates are not characters and have no valid UTF-8 form.
        if (character >= 0xD800 && character <= 0xDFFF) continue;
        if (menus::checkName(encodeUtf8(std::u32string(1, character))) != menus::NameCheck::Fine) continue;
        // Counted because a name check that refused everything would leave nothing missing and
        // pass.
        ++taken;
        if (!fonts.normal.has(character) || !fonts.bold.has(character)) missing += character;
    }
    EXPECT_EQ(encodeUtf8(missing), "");
    // Emoji among them, and kana, kanji, Latin, Greek, Cyrillic and signs: each of the scripts the fonts are for.
    EXPECT_GT(taken, 30000);
    for (const char32_t character : std::u32string_view(U"😀👍🏽❤️あ漢éΩЖ★"))
        EXPECT_TRUE(fonts.normal.has(character));
    // A skin tone has no colour to give in outline, and is left out rather than drawn as a swatch.
    EXPECT_EQ(fonts.bold.width(U"👍🏽", 10), fonts.bold.width(U"👍", 10));
}

TEST(TextBlock, BreaksLinesWhereAReaderWould) {
    struct Case {
        const char* text;
        std::u32string fits;  ///< The box is just wide enough for this.
        std::vector<std::u32string> lines;
    };
    // Spaces at a break are dropped, but one at the end of the text stays. A word too long for the
    // box is cut, and a line takes at least one character even when none fits, or breaking would
    // never end. "\r\n" is one break. A full stop may not begin a line, so う moves down with 。,
    // and an opening bracket may not end one. Latin words stay whole among kana.
    const Case cases[] = {
        {"run and jump", U"run and ju", {U"run and", U"jump"}},
        {"run and   jump ", U"run and", {U"run and", U"jump "}},
        {"0000000", U"000", {U"000", U"000", U"0"}},
        {"ab", U"", {U"a", U"b"}},
        {"a\r\n\nb", U"wide", {U"a", U"", U"b"}},
        {"あいうえお", U"あいう", {U"あいう", U"えお"}},
        {"あいう。え", U"あいう", {U"あい", U"う。え"}},
        {"あい「う」", U"あいう", {U"あい", U"「う」"}},
        {"あいGold", U"あいう", {U"あい", U"Gold"}},
        {"", U"wide", {U""}},
    };
    const Fonts fonts;
    for (const auto& [text, fits, lines] : cases) {
        // The extra 0.1 keeps rounding from pushing out text that fits exactly.
        const TextStyle style{.size = 10, .box = {fonts.normal.width(fits, 10) + 0.1f, 0}};
        EXPECT_EQ(TextBlock(fonts, text, style).lines(), lines) << text;
    }
}

TEST(TextBlock, IsAsLargeAsItsBoxOrElseItsLines) {
    const Fonts fonts;
    const Size free = TextBlock(fonts, "あ\nあいう", {.size = 10}).size();
    // The longest line has three characters, each as wide as the size of 10, and the height is
    // that of two lines.
    EXPECT_NEAR(free.width, 30, 0.01);
    EXPECT_NEAR(free.height, 29, 0.01);
    // The box counts even where the text is taller: 12 is given back, not 29.
    EXPECT_EQ(TextBlock(fonts, "あ\nあいう", {.size = 10, .box = {100, 12}}).size(), (Size{100, 12}));
}

TEST(LineEditor, EditsWholeCharactersAtTheCaret) {
    LineEditor editor;
    // Neither key has anything to act on in an empty line, and both must leave it as it is.
    editor.press(EditKey::Backspace);
    editor.press(EditKey::Left);
    // The line break and the invalid byte are left out, which gives たまご! with the caret at the
    // end, where Right and Delete do nothing. Left and Backspace then take out ご, é goes in its
    // place, and Home and Delete remove た.
    editor.insert("たまご\n\xFF!");
    editor.press(EditKey::Right);
    editor.press(EditKey::Delete);
    editor.press(EditKey::Left);
    editor.press(EditKey::Backspace);
    editor.insert("é");
    editor.press(EditKey::Home);
    editor.press(EditKey::Delete);
    EXPECT_EQ(editor.text(), U"まé!");

    // The caret is at the start, so the new text goes in front. It is cut to the room left, and
    // what was there already stays.
    editor.insert(std::string(1000, 'x'));
    EXPECT_EQ(editor.text().size(), LineEditor::kLongest);
    EXPECT_TRUE(editor.text().ends_with(U"まé!"));
}

TEST(LineEditor, ACompositionIsNoTextUntilItIsCommitted) {
    LineEditor editor;
    editor.insert("a");
    editor.compose("たまご");
    // During a composition this key must not reach the committed text, so the "a" stays.
    editor.press(EditKey::Backspace);
    EXPECT_EQ(editor.text(), U"a");
    // Committing puts in this text instead of the composed one and ends the composition.
    editor.insert("卵");
    EXPECT_EQ(editor.text(), U"a卵");
    EXPECT_TRUE(editor.composition().empty());
}

}  // namespace
}  // namespace dashlings::desktop

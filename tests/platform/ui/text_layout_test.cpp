// DrawText's word breaking: at spaces, and between CJK characters, which take
// none, without starting a line with closing punctuation or ending one with an
// opening bracket.
#include "Fonts.h"
#include "TextLayout.h"

#include "winui/WinGdiConst.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using winui::detail::LaidOutLine;

std::vector<LaidOutLine> Wrapped(const std::string& text, int width, UINT more = 0)
{
    const juce::Font font = winui::detail::FontFromLogFont(winui::detail::DefaultGuiLogFont());
    return winui::detail::LayoutText(font, juce::String::fromUTF8(text.c_str()), DT_WORDBREAK | DT_NOPREFIX | more,
                                     width);
}

std::string Joined(const std::vector<LaidOutLine>& lines, const char* between)
{
    std::string joined;
    for (const LaidOutLine& line : lines)
        joined += (joined.empty() ? "" : between) + line.text.toStdString();
    return joined;
}

TEST(TextLayout, LinesBreakAtSpacesAndBetweenCjkCharactersWithinTheWidth)
{
    struct Case {
        const char* what;
        const char* text;
        const char* between; // what the breaks took out
        std::vector<std::string> whole; // words no break may split
    } cases[] = {
        {"Japanese", "選択したファイルを開けませんでした。ファイルが別のプログラムで使われているか、読み取りの権限がないか、"
                     "このプログラムでは読めない形式です。",
         "", {}},
        {"English", "The file could not be opened because another program is using it or you may not read it.", " ",
         {"because", "another", "program"}},
        {"mixed", "ファイル take_01.wav を開けませんでした。形式 WAVE の読み取りに失敗しました。詳しくは Audio Device "
                  "Settings を確かめてください。",
         nullptr, {"take_01.wav", "WAVE", "Audio", "Device", "Settings"}},
    };
    const juce::Font font = winui::detail::FontFromLogFont(winui::detail::DefaultGuiLogFont());
    const int em = winui::detail::LineHeight(font);
    for (const Case& c : cases) {
        for (int width : {120, 200, 333}) {
            SCOPED_TRACE(testing::Message() << c.what << " in " << width);
            const std::vector<LaidOutLine> lines = Wrapped(c.text, width);
            ASSERT_GE(lines.size(), 2u);
            for (size_t i = 0; i < lines.size(); ++i) {
                const std::string text = lines[i].text.toStdString();
                EXPECT_LE(lines[i].width, width) << text;
                // Full lines are full: the break came at the last chance, not an earlier one.
                if (i + 1 == lines.size() || !c.between)
                    continue;
                if (*c.between) {
                    const juce::String next = lines[i + 1].text.upToFirstOccurrenceOf(" ", false, false);
                    EXPECT_GT(winui::detail::TextWidth(font, lines[i].text + " " + next), width) << text;
                } else {
                    EXPECT_GT(lines[i].width, width - 3 * em) << text;
                }
            }
            if (c.between) {
                EXPECT_EQ(Joined(lines, c.between), c.text);
            } else {
                // Mixed text breaks at its spaces or between characters; either way nothing else is lost.
                std::string all = Joined(lines, ""), source = c.text;
                std::erase(all, ' ');
                std::erase(source, ' ');
                EXPECT_EQ(all, source);
            }
            for (const std::string& word : c.whole) {
                bool found = false;
                for (const LaidOutLine& line : lines)
                    found = found || line.text.toStdString().find(word) != std::string::npos;
                EXPECT_TRUE(found) << word << " was split: " << Joined(lines, "|");
            }
        }
    }
}

TEST(TextLayout, JapaneseLinesNeverStartWithClosingMarksNorEndWithOpeningOnes)
{
    const std::string text = "「波形」を保存できませんでした。ディスク（保存先）の空きが足りないか、書き込みが禁じられています。"
                             "「ファイル」メニューの「名前を付けて保存」で、ほかの場所を選んでください。";
    const juce::String starts = juce::String::fromUTF8("、。」）ーっゃょァッ"), ends = juce::String::fromUTF8("「（");
    // Every width moves the breaks to other characters.
    for (int width = 60; width <= 320; width += 3) {
        const std::vector<LaidOutLine> lines = Wrapped(text, width);
        EXPECT_EQ(Joined(lines, ""), text) << width;
        for (size_t i = 0; i < lines.size(); ++i) {
            const juce::String& line = lines[i].text;
            EXPECT_LE(lines[i].width, width) << line;
            if (i > 0)
                EXPECT_FALSE(starts.containsChar(line[0])) << width << ": " << Joined(lines, "|");
            if (i + 1 < lines.size())
                EXPECT_FALSE(ends.containsChar(line.getLastCharacter())) << width << ": " << Joined(lines, "|");
        }
    }
}

// A word wider than the box stays whole, as DrawText leaves it; the way of an
// edit control (a message box's) breaks it at the box's end.
TEST(TextLayout, AWordWiderThanTheBoxStaysWholeUnlessTheEditControlsWayIsAsked)
{
    const std::string path = "/home/user/a-very-long-folder-name/take.wav";
    const std::vector<LaidOutLine> whole = Wrapped("see " + path + " now", 60);
    ASSERT_EQ(whole.size(), 3u);
    EXPECT_EQ(whole[1].text, juce::String(path));
    EXPECT_GT(whole[1].width, 60);

    const std::vector<LaidOutLine> broken = Wrapped(path, 60, DT_EDITCONTROL);
    ASSERT_GE(broken.size(), 3u);
    EXPECT_EQ(Joined(broken, ""), path);
    for (const LaidOutLine& line : broken)
        EXPECT_LE(line.width, 60) << line.text;
    // The word begins a line of its own.
    EXPECT_EQ(Wrapped("see " + path, 60, DT_EDITCONTROL).front().text, "see");
}

} // namespace

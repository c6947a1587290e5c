// krlv answers in Japanese when the locale's messages are Japanese, in English otherwise; the
// record file's own messages are the program's Japanese texts either way.

#include "KrlvProcess.h"

#include <QFile>
#include <QTemporaryDir>

#include <clocale>
#include <locale.h>

namespace {

// Passed as Krlv's locale map. KrlvEnvironment first drops LANG, LANGUAGE and every LC_ variable,
// then sets LANG=C and inserts these, so kEnglish runs under the plain C locale.
const std::map<QString, QString> kJapanese{{"LANG", "ja_JP.UTF-8"}};
const std::map<QString, QString> kEnglish{};

class KrlvLanguage : public testing::Test {
protected:
    // newlocale returns zero when the locale is not installed. The test then stops with the
    // command that builds it, rather than failing every Japanese expectation for a reason outside
    // krlv; the handle is freed at once, since only existence matters.
    void SetUp() override
    {
        // setup.sh makes it, as it makes the German one.
        const locale_t japanese = ::newlocale(LC_ALL_MASK, "ja_JP.UTF-8", locale_t{});
        ASSERT_TRUE(japanese) << "the locale ja_JP.UTF-8 is missing: "
                                 "localedef -i ja_JP -c -f UTF-8 ja_JP.UTF-8";
        ::freelocale(japanese);
    }

    // EXPECT rather than ASSERT, because gtest's ASSERT macros can only be used in functions
    // returning void. The path is returned even when the open failed.
    QString Write(const char *name, const QByteArray &bytes) const
    {
        QFile file(m_dir.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return file.fileName();
    }

    // QTemporaryDir deletes its folder when the fixture is destroyed, so each test starts empty.
    QTemporaryDir m_dir;
};

// Each case runs once in Japanese and once in English with the same arguments. Only the start of
// standard error is compared, because the rest may carry a temporary path.
TEST_F(KrlvLanguage, UsageErrorsAndRowMessagesFollowTheLocale)
{
    // The "x" sits on the file's second line, under p2, which the expected messages call row 2.
    const QString csv = Write("bad.csv", "name,p0,p1,p2,p3,p4,p5\nA,1,2,x,4,5,6\n");
    struct Case {
        QStringList args;
        int exitCode;
        const char *japanese;
        const char *english;
    };
    const Case cases[] = {
        {{}, 2, "使い方: krlv コマンド 引数\n", "usage: krlv COMMAND ARGUMENTS\n"},
        {{"import", csv, "-o", m_dir.filePath("out.krlv")},
         1,
         "krlv: 2 行目の列 p2: \"x\" は数ではありません\n",
         "krlv: row 2, column p2: \"x\" is not a number\n"},
        {{"import", m_dir.filePath("missing.csv"), "-o", m_dir.filePath("out.krlv")},
         1,
         "krlv: ",
         "krlv: cannot read "},
        {{"measure", "reel.png", "--flange", "1,1", "--roll", "2,2", "--hub", "3,3", "--flange-mm",
          "abc"},
         2,
         "使い方: krlv",
         "usage: krlv"},
        {{"new", csv}, 1, "krlv: ", "krlv: "},
    };
    for (const Case &c : cases) {
        const KrlvRun japanese = Krlv(c.args, RLIM_INFINITY, {}, kJapanese);
        const KrlvRun english = Krlv(c.args, RLIM_INFINITY, {}, kEnglish);
        EXPECT_EQ(japanese.exitCode, c.exitCode) << c.args.join(' ').toStdString();
        EXPECT_EQ(english.exitCode, c.exitCode) << c.args.join(' ').toStdString();
        EXPECT_TRUE(japanese.err.starts_with(c.japanese)) << japanese.err;
        EXPECT_TRUE(english.err.starts_with(c.english)) << english.err;
    }
    // Compared by its ending, since the message begins with the path.
    EXPECT_TRUE(Krlv({"new", csv}, RLIM_INFINITY, {}, kJapanese)
                    .err.ends_with(" は既にあります。置き換えるには --force を付けてください\n"));
    EXPECT_TRUE(Krlv({"import", m_dir.filePath("missing.csv"), "-o", m_dir.filePath("o.krlv")},
                     RLIM_INFINITY, {}, kJapanese)
                    .err.ends_with("missing.csv を読めません\n"));
}

// The messages krlv shares with the window follow the locale too: Japanese as the window says
// them, English elsewhere.
TEST_F(KrlvLanguage, TheRecordFilesOwnMessageFollowsTheLocale)
{
    // With no locale map, Krlv runs under LANG=C.
    ASSERT_EQ(Krlv({"new", m_dir.filePath("whole.krlv")}).exitCode, 0);
    QFile whole(m_dir.filePath("whole.krlv"));
    ASSERT_TRUE(whole.open(QIODevice::ReadOnly));
    // The default file is 79 bytes: a 4-byte count, three texts each led by one length byte
    // ("--------" takes 9, the empty two take 1 each), then eight 8-byte doubles. offsetY spans
    // bytes 23 to 31, so 30 bytes leave it short, and the report names byte 23, where it starts.
    const QString cut = Write("cut.krlv", whole.read(30));
    EXPECT_EQ(Krlv({"check", cut}, RLIM_INFINITY, {}, kJapanese).out,
              "予期しないファイル形式です。\n"
              "23 バイト目で読むのをやめました: 記録 1 (全 1 件) のフィールド offsetY\n");
    EXPECT_EQ(Krlv({"check", cut}).out, "Unexpected file format.\n"
                                        "stopped at byte 23: record 1 of 1, field offsetY\n");
    const QString missing = m_dir.filePath("missing.krlv");
    // C.UTF-8 is untranslated too, so the English text comes out.
    EXPECT_EQ(Krlv({"check", missing}, RLIM_INFINITY, {}, {{"LANG", "C.UTF-8"}}).out,
              missing.toStdString() + " was not found.\n");
    EXPECT_EQ(Krlv({"check", missing}, RLIM_INFINITY, {}, kJapanese).out,
              missing.toStdString() + " が見つかりませんでした。\n");
}

// Rows follow the gettext order. LANGUAGE is consulted only when the messages locale is not C, so
// it picks Japanese over the German LANG in the first row but not in the last. LC_MESSAGES
// overrides LANG, and LC_ALL overrides both.
TEST_F(KrlvLanguage, LanguageIsReadAsGettextReadsIt)
{
    const QStringList tooFew{"measure", "x.png", "--flange", "1,1",         "--roll",
                             "1,1",     "--hub", "1,1",      "--flange-mm", "178"};
    struct Case {
        std::map<QString, QString> locale;
        const char *usageStart;
    };
    const Case cases[] = {
        {{{"LANG", "de_DE.UTF-8"}, {"LANGUAGE", "ja:de"}}, "使い方"},
        {{{"LANG", "ja_JP.UTF-8"}, {"LC_MESSAGES", "C"}}, "usage"},
        {{{"LANG", "C"}, {"LC_MESSAGES", "ja_JP.UTF-8"}}, "使い方"},
        {{{"LANG", "ja_JP.UTF-8"}, {"LC_ALL", "C"}}, "usage"},
        {{{"LANG", "C"}, {"LANGUAGE", "ja"}}, "usage"}, // the C locale is never translated
    };
    for (const Case &c : cases) {
        // With no arguments krlv prints its usage on standard error, whose first word shows the
        // language.
        EXPECT_TRUE(Krlv({}, RLIM_INFINITY, {}, c.locale).err.starts_with(c.usageStart))
            << c.usageStart;
    }
    // Numbers are read and written as everywhere, whatever the locale's decimal separator.
    for (const auto &locale : {std::map<QString, QString>{{"LANG", "de_DE.UTF-8"}}, kJapanese}) {
        EXPECT_EQ(
            Krlv({"estimate", "53.9", "149.8", "1.31", "4", "48", "0.9"}, RLIM_INFINITY, {}, locale)
                .out,
            "3001 (12004mm,37step)\n");
        // calibrate, given the count 3001 printed by estimate just above, answers with 1.31, the
        // third estimate argument, in every locale.
        EXPECT_EQ(Krlv({"calibrate", "53.9", "178", "4", "48", "0.9", "--count", "3001"},
                       RLIM_INFINITY, {}, locale)
                      .out,
                  "1.31 3001\n");
    }
}

} // namespace

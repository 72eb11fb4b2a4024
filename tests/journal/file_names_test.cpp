// File names held as bytes: whatever the bytes, they come back whole, and a name that is UTF-8
// is the QString Qt makes of it.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QString>

#include "journal/file_names.h"

namespace corvalund::journal {
namespace {

TEST(FileNames, EveryNameComesBackAsItsBytes) {
    const QByteArray names[] = {
        "/home/ann/realm.cvs",
        "/tmp/v\xc3\xa4rld/\xf0\x9f\x98\x80.cvs",  // UTF-8: ä and an emoji
        "/tmp/\xff\xfe.cvs",                       // bytes that are no UTF-8
        "/tmp/caf\xe9",                            // Latin-1
        "/tmp/\xe2\x82",                           // a sequence cut short
        "/tmp/\xc0\xaf",                           // an overlong '/'
        "/tmp/\xed\xa0\x80",                       // a surrogate written as UTF-8
        "/tmp/\xf4\x90\x80\x80",                   // past U+10FFFF
        "\x80",
    };
    for (const QByteArray& bytes : names) {
        const QString name = fileNameFromBytes(bytes);
        EXPECT_EQ(fileNameBytes(name), bytes) << bytes.toHex().toStdString();
        if (QString::fromUtf8(bytes).toUtf8() == bytes) {
            EXPECT_EQ(name, QString::fromUtf8(bytes)) << bytes.toHex().toStdString();
        }
    }
}

// Two names Qt decodes alike are told apart by their options.
TEST(FileNames, AnOptionsBytesAreFoundByItsNameAndTheValueQtMadeOfThem) {
    char program[] = "corvalund";
    char option[] = "--history";
    char value[] = "/tmp/\xff.cvs";
    char joined[] = "--record=/tmp/\xfe.cvs";
    char* argv[] = {program, option, value, joined};
    const QString lossy = QString::fromLocal8Bit(value);
    ASSERT_EQ(lossy, QString::fromLocal8Bit("/tmp/\xfe.cvs"));
    EXPECT_EQ(optionBytes("history", lossy, 4, argv), value);
    EXPECT_STREQ(optionBytes("record", lossy, 4, argv), "/tmp/\xfe.cvs");
    EXPECT_EQ(optionBytes("resume", lossy, 4, argv), nullptr);
    EXPECT_EQ(optionBytes("history", QStringLiteral("/tmp/other.cvs"), 4, argv), nullptr);
}

}  // namespace
}  // namespace corvalund::journal

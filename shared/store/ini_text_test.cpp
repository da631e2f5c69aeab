#include "shared/store/ini_text.h"

#include <gtest/gtest.h>

namespace melvisk {
namespace {

const char* const kDefault = "<default>";

// One write (skipped when writeSection is null) and then one read of the resulting text.
struct IniCase {
  const char* name;
  std::string before;
  const char* writeSection;
  std::string writeKey;
  std::string writeValue;
  std::string after;  // the text after the write
  std::string readSection;
  std::string readKey;
  std::string expected;  // what the read returns
};

TEST(IniText, EditsAndReadsEntries) {
  const IniCase cases[] = {
      {"write to an empty file makes the header and the entry line", "", "Game", "Path", "D:\\game",
       "[Game]\r\nPath=D:\\game\r\n", "Game", "Path", "D:\\game"},
      {"new key into the last section goes after its lines", "[A]\r\nx=1\r\n", "A", "y", "2",
       "[A]\r\nx=1\r\ny=2\r\n", "A", "y", "2"},
      {"new key into a section followed by another goes right before the next header",
       "[A]\r\nx=1\r\n\r\n[B]\r\nz=3\r\n", "A", "y", "2", "[A]\r\nx=1\r\n\r\ny=2\r\n[B]\r\nz=3\r\n", "B", "y",
       kDefault},
      {"new key when the header is the last line", "[A]\r\n", "A", "y", "2", "[A]\r\ny=2\r\n", "A", "y", "2"},
      {"new key when the header is the last line and lacks its line end", "[A]", "A", "y", "2",
       "[A]\r\ny=2\r\n", "A", "y", "2"},
      {"new section after a last line that lacks its line end", "[A]\r\nx=1", "B", "y", "2",
       "[A]\r\nx=1\r\n[B]\r\ny=2\r\n", "A", "x", "1"},
      {"existing key is replaced where it stands, keeping its spelling", "[A]\r\n x =1\r\ny=2\r\n", "A", "x",
       "9", "[A]\r\n x =9\r\ny=2\r\n", "A", "x", "9"},
      {"existing key in a middle section", "[A]\r\nk=a\r\n[B]\r\nk=b\r\n[C]\r\nk=c\r\n", "b", "k", "B2",
       "[A]\r\nk=a\r\n[B]\r\nk=B2\r\n[C]\r\nk=c\r\n", "C", "k", "c"},
      {"key and = alone count as the key's line for a write", "[A]\r\nk=\r\n", "A", "k", "v",
       "[A]\r\nk=v\r\n", "A", "k", "v"},
      {"section found in any ascii case, header keeps its spelling", "[game]\r\nx=1\r\n", "GAME", "y", "2",
       "[game]\r\nx=1\r\ny=2\r\n", "Game", "y", "2"},
      {"a value with its own = reads back whole", "", "Mode", "Install", "是否到游戏目录=NO1",
       "[Mode]\r\nInstall=是否到游戏目录=NO1\r\n", "Mode", "Install", "是否到游戏目录=NO1"},
      {"a value keeps its blanks", "", "A", "k", " v ", "[A]\r\nk= v \r\n", "A", "k", " v "},
      {"an empty value writes key and = alone and reads as the default", "[A]\r\n", "A", "k", "",
       "[A]\r\nk=\r\n", "A", "k", kDefault},
      {"a blank value reads as the default", "[A]\r\nk=  \xA1\xA1\r\n", nullptr, "", "",
       "[A]\r\nk=  \xA1\xA1\r\n", "A", "k", kDefault},
      {"a read skips key and = alone and takes a later line", "[A]\r\nk=\r\nk=v\r\n", nullptr, "", "",
       "[A]\r\nk=\r\nk=v\r\n", "A", "k", "v"},
      {"keys differ by case: the lower-case write adds a line", "[A]\r\nKey=old\r\n", "A", "key", "new",
       "[A]\r\nKey=old\r\nkey=new\r\n", "A", "Key", "old"},
      {"a header with a leading blank is not the section", "[A]\r\n [B]\r\ny=2\r\n", nullptr, "", "",
       "[A]\r\n [B]\r\ny=2\r\n", "B", "y", kDefault},
      {"a header with a leading blank ends the section before it", "[A]\r\nx=1\r\n [B]\r\ny=2\r\n", "A", "y",
       "3", "[A]\r\nx=1\r\ny=3\r\n [B]\r\ny=2\r\n", "A", "y", "3"},
      {"a write to a section only present with blanks appends a new one", "[A]\r\n [B]\r\ny=2\r\n", "B", "y",
       "3", "[A]\r\n [B]\r\ny=2\r\n[B]\r\ny=3\r\n", "B", "y", "3"},
      {"keys are trimmed of ascii and full-width blanks, not tabs",
       "[A]\r\n\xA1\xA1k \xA1\xA1=v\r\n\tt=w\r\n", nullptr, "", "", "", "A", "t", kDefault},
      {"full-width blanks around a key still find it", "[A]\r\n\xA1\xA1k \xA1\xA1=v\r\n", nullptr, "", "", "",
       "A", "k", "v"},
      {"a key's line is looked for only inside its section", "[A]\r\nx=1\r\n[B]\r\nk=v\r\n", "A", "k", "w",
       "[A]\r\nx=1\r\nk=w\r\n[B]\r\nk=v\r\n", "B", "k", "v"},
      {"lines ended by a bare LF are read", "[A]\nk=v\n", nullptr, "", "", "", "A", "k", "v"},
      {"missing section", "[A]\r\nk=v\r\n", nullptr, "", "", "", "B", "k", kDefault},
      {"missing key", "[A]\r\nk=v\r\n", nullptr, "", "", "", "A", "j", kDefault},
      {"empty text", "", nullptr, "", "", "", "A", "k", kDefault},
      // Double-byte characters: upper-casing leaves the trail byte alone ("\x81\x61" is not
      // "\x81\x41"), and a trail byte "]" does not make a line a header.
      {"a trail byte is not upper-cased when sections are compared", "[\x81\x61]\r\nk=v\r\n", nullptr, "", "",
       "", "\x81\x41", "k", kDefault},
      {"a double-byte section name matches exactly", "[\x81\x61x]\r\nk=v\r\n", nullptr, "", "", "",
       "\x81\x61X", "k", "v"},
      {"a line ending in a trail byte ] does not end the section", "[A]\r\n[\x81\x5d\r\nk=v\r\n", nullptr, "",
       "", "", "A", "k", "v"},
  };
  for (const auto& c : cases) {
    std::string text = c.before;
    if (c.writeSection) {
      text = writeIniText(c.before, c.writeSection, c.writeKey, c.writeValue);
      EXPECT_EQ(text, c.after) << c.name;
    }
    EXPECT_EQ(readIniText(text, c.readSection, c.readKey, kDefault), c.expected) << c.name;
  }
}

TEST(IniText, RepeatedWritesKeepOneLinePerKeyAndSection) {
  std::string text;
  for (const char* value : {"1", "2", "3"}) {
    text = writeIniText(text, "A", "k", value);
    text = writeIniText(text, "b", "k", value);
  }
  EXPECT_EQ(text, "[A]\r\nk=3\r\n[b]\r\nk=3\r\n");
}

TEST(StorePath, BareNamesGoToTheWindowsFolderAndDoubledBackslashesCollapse) {
  const struct {
    std::string path;
    std::string expected;
  } cases[] = {
      {"qor.ini", "C:\\WINDOWS\\qor.ini"},
      {"C:\\WINDOWS\\Tqor.ini", "C:\\WINDOWS\\Tqor.ini"},
      {"C:\\\\Program Files\\\\Thunder\\\\Thunder.ini", "C:\\Program Files\\Thunder\\Thunder.ini"},
      {"C:\\\\\\x.ini", "C:\\\\x.ini"},  // pairs, left to right, not overlapping
      // "\x81\x5c" is one character whose second byte is a backslash: the name is still bare,
      // and that byte never pairs with a real backslash.
      {"\x81\x5c.ini", "C:\\WINDOWS\\\x81\x5c.ini"},
      {"D:\\\x81\x5c\\a.ini", "D:\\\x81\x5c\\a.ini"},
  };
  for (const auto& c : cases) EXPECT_EQ(resolveStorePath(c.path, "C:\\WINDOWS\\"), c.expected) << c.path;
}

TEST(IniEntryGuard, RefusesBlankNamesAndLineBreaks) {
  const struct {
    std::string path, section, key, value;
    bool writable;
  } cases[] = {
      {"a.ini", "S", "k", "", true},
      {"a.ini", "S", "k", " v=w ", true},
      {"", "S", "k", "v", false},
      {" \xA1\xA1", "S", "k", "v", false},
      {"a.ini", "  ", "k", "v", false},
      {"a.ini", "S", "\xA1\xA1", "v", false},
      {"a.ini", "S\r\n[T]", "k", "v", false},
      {"a.ini", "S", "k\n", "v", false},
      {"a.ini", "S", "k", "v\r\nother=x", false},
      {"a.ini", "S", "k", "v\r", false},
      {"a\n.ini", "S", "k", "v", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(isWritableIniEntry(c.path, c.section, c.key, c.value), c.writable)
        << c.path << "|" << c.section << "|" << c.key << "|" << c.value;
  }
}

}  // namespace
}  // namespace melvisk

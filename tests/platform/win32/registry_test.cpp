#include "TempDir.h"
#include "win32/windows.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using namespace std::string_literals;

class Registry : public ::testing::Test {
protected:
    void SetUp() override
    {
        const char* old = std::getenv("XDG_CONFIG_HOME");
        hadConfigHome_ = old != nullptr;
        if (old)
            oldConfigHome_ = old;
        ::setenv("XDG_CONFIG_HOME", dir.path().c_str(), 1);
    }
    void TearDown() override
    {
        for (HKEY key : open_)
            RegCloseKey(key);
        if (hadConfigHome_)
            ::setenv("XDG_CONFIG_HOME", oldConfigHome_.c_str(), 1);
        else
            ::unsetenv("XDG_CONFIG_HOME");
    }

    HKEY Create(HKEY parent, const char* path, DWORD* disposition = nullptr)
    {
        HKEY key = nullptr;
        EXPECT_EQ(RegCreateKeyExA(parent, path, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr, &key,
                                  disposition),
                  ERROR_SUCCESS)
            << path;
        open_.push_back(key);
        return key;
    }

    std::string FileText() const
    {
        const auto bytes = ReadAllBytes(dir.path() + "/Brannox/QuorlenAce64/registry.ini");
        return std::string(bytes.begin(), bytes.end());
    }

    // Type and bytes as stored, or type REG_NONE with "missing" when the value is absent.
    std::pair<DWORD, std::string> Query(HKEY key, const char* name)
    {
        DWORD type = 0;
        DWORD size = 0;
        if (RegQueryValueExA(key, name, nullptr, &type, nullptr, &size) != ERROR_SUCCESS)
            return {REG_NONE, "missing"};
        std::string bytes(size, '\0');
        EXPECT_EQ(RegQueryValueExA(key, name, nullptr, &type, reinterpret_cast<LPBYTE>(bytes.data()), &size),
                  ERROR_SUCCESS);
        return {type, bytes};
    }

    TempDir dir;

private:
    std::vector<HKEY> open_;
    bool hadConfigHome_ = false;
    std::string oldConfigHome_;
};

struct ValueCase {
    const char* name;
    DWORD type;
    std::string bytes;
};

TEST_F(Registry, ValuesKeepTheirTypeAndBytesThroughTheFile)
{
    HKEY key = Create(HKEY_CURRENT_USER, "Software\\Brannox\\Quor len! 8 Ace\\Settings");
    const ValueCase cases[] = {
        {"Text", REG_SZ, "  padded \"quoted\" back\\slash = ; [x]\n\tcaf\xC3\xA9\0"s},
        {"Empty", REG_SZ, "\0"s},
        {"NoTerminator", REG_SZ, "abc"},
        {"Inner", REG_SZ, "a\0b\0"s},
        {"Number", REG_DWORD, "\x78\x56\x34\x12"},
        {"ShortNumber", REG_DWORD, "\x01\x02"},
        {"Blob", REG_BINARY, "\x00\xFF\x10\r\n"s},
        {"NoBytes", REG_BINARY, ""},
        {"Wide", REG_QWORD, "\x01\x00\x00\x00\x00\x00\x00\x80"s},
        {"Untyped", REG_NONE, "z"},
    };
    for (const ValueCase& c : cases)
        ASSERT_EQ(RegSetValueExA(key, c.name, 0, c.type, reinterpret_cast<const BYTE*>(c.bytes.data()),
                                 static_cast<DWORD>(c.bytes.size())),
                  ERROR_SUCCESS)
            << c.name;
    HKEY again = Create(HKEY_CURRENT_USER, "software\\BRANNOX\\quor len! 8 ace\\settings");
    for (const ValueCase& c : cases)
        EXPECT_EQ(Query(again, c.name), std::make_pair(c.type, c.bytes)) << c.name;

    const std::string text = FileText();
    EXPECT_NE(text.find("[HKEY_CURRENT_USER\\Software\\Brannox\\Quor len! 8 Ace\\Settings]"), std::string::npos);
    EXPECT_NE(text.find("Number=dword:12345678"), std::string::npos);
    EXPECT_NE(text.find("Blob=hex:00,FF,10,0D,0A"), std::string::npos);
}

TEST_F(Registry, NamesThatIniSyntaxWouldEatSurvive)
{
    HKEY key = Create(HKEY_CURRENT_USER, "Software\\[odd] key \\  Blanks ");
    const char* names[] = {"a=b",  "[section]", ";comment", " lead", "trail ",
                           "@",    "100%",      "quote\"d", "",      "line\nbreak"};
    for (DWORD i = 0; i < std::size(names); ++i)
        ASSERT_EQ(RegSetValueExA(key, names[i], 0, REG_DWORD, reinterpret_cast<const BYTE*>(&i), 4), ERROR_SUCCESS);

    for (DWORD i = 0; i < std::size(names); ++i) {
        char name[64];
        DWORD nameSize = sizeof name;
        DWORD type = 0;
        DWORD value = 99;
        DWORD valueSize = sizeof value;
        ASSERT_EQ(RegEnumValueA(key, i, name, &nameSize, nullptr, &type, reinterpret_cast<LPBYTE>(&value), &valueSize),
                  ERROR_SUCCESS);
        EXPECT_EQ(std::string(name, nameSize), names[i]); // in the order first set
        EXPECT_EQ(value, i) << names[i];
    }
    char name[64];
    DWORD nameSize = sizeof name;
    EXPECT_EQ(RegEnumValueA(key, std::size(names), name, &nameSize, nullptr, nullptr, nullptr, nullptr),
              ERROR_NO_MORE_ITEMS);

    HKEY parent = Create(HKEY_CURRENT_USER, "Software\\[odd] key ");
    nameSize = sizeof name;
    ASSERT_EQ(RegEnumKeyExA(parent, 0, name, &nameSize, nullptr, nullptr, nullptr, nullptr), ERROR_SUCCESS);
    EXPECT_STREQ(name, "  Blanks ");
}

TEST_F(Registry, KeysAreCreatedWithTheirParentsAndListedInNameOrder)
{
    DWORD disposition = 0;
    HKEY app = Create(HKEY_CURRENT_USER, "Software\\Brannox\\App\\", &disposition);
    EXPECT_EQ(disposition, REG_CREATED_NEW_KEY);
    Create(HKEY_CURRENT_USER, "Software\\brannox", &disposition);
    EXPECT_EQ(disposition, REG_OPENED_EXISTING_KEY);
    for (const char* child : {"zeta", "Beta", "alpha", "BETA\\inner"})
        Create(app, child);

    std::vector<std::string> names;
    char name[8];
    for (DWORD i = 0;; ++i) {
        DWORD size = sizeof name;
        const LSTATUS status = RegEnumKeyExA(app, i, name, &size, nullptr, nullptr, nullptr, nullptr);
        if (status == ERROR_NO_MORE_ITEMS)
            break;
        ASSERT_EQ(status, ERROR_SUCCESS);
        names.emplace_back(name, size);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"alpha", "Beta", "zeta"}));
    DWORD tooSmall = 4; // "alpha" needs 6 with its NUL
    EXPECT_EQ(RegEnumKeyExA(app, 0, name, &tooSmall, nullptr, nullptr, nullptr, nullptr), ERROR_MORE_DATA);

    HKEY opened = nullptr;
    EXPECT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, "Software\\Brannox\\App\\beta\\INNER", 0, KEY_READ, &opened),
              ERROR_SUCCESS);
    EXPECT_EQ(RegCloseKey(opened), ERROR_SUCCESS);
    EXPECT_EQ(RegCloseKey(opened), ERROR_INVALID_HANDLE);
    EXPECT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, "Software\\Brannox\\Missing", 0, KEY_READ, &opened),
              ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(opened, nullptr);
    // The other root is a separate tree in the same file.
    EXPECT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, "Software\\Brannox", 0, KEY_READ, &opened), ERROR_FILE_NOT_FOUND);
}

TEST_F(Registry, BadPathsAndHandlesAreRefused)
{
    HKEY key = nullptr;
    for (const char* path : {"\\Software", "Software\\\\Brannox", "\\"})
        EXPECT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, path, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr),
                  ERROR_BAD_PATHNAME)
            << path;
    const HKEY bogus = reinterpret_cast<HKEY>(static_cast<ULONG_PTR>(0x1234));
    DWORD size = 0;
    EXPECT_EQ(RegQueryValueExA(bogus, "x", nullptr, nullptr, nullptr, &size), ERROR_INVALID_HANDLE);
    EXPECT_EQ(RegSetValueExA(nullptr, "x", 0, REG_SZ, nullptr, 0), ERROR_INVALID_HANDLE);
    // A file handle is no key.
    HANDLE file = CreateFileA(dir.file("plain").c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    EXPECT_EQ(RegCloseKey(reinterpret_cast<HKEY>(file)), ERROR_INVALID_HANDLE);
    EXPECT_TRUE(CloseHandle(file));
    HKEY app = Create(HKEY_CURRENT_USER, "Software\\App");
    EXPECT_EQ(RegSetValueExA(app, "x", 0, REG_BINARY, nullptr, 3), ERROR_INVALID_PARAMETER);
}

TEST_F(Registry, SizesAreReportedAndShortBuffersRefused)
{
    HKEY key = Create(HKEY_CURRENT_USER, "Software\\App");
    ASSERT_EQ(RegSetValueExA(key, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>("default"), 8), ERROR_SUCCESS);
    EXPECT_EQ(Query(key, ""), std::make_pair(DWORD{REG_SZ}, "default\0"s)); // "" and null name the same value

    char buffer[4] = {};
    DWORD size = sizeof buffer;
    DWORD type = 0;
    EXPECT_EQ(RegQueryValueExA(key, nullptr, nullptr, &type, reinterpret_cast<LPBYTE>(buffer), &size),
              ERROR_MORE_DATA);
    EXPECT_EQ(size, 8u);
    EXPECT_EQ(RegQueryValueExA(key, nullptr, nullptr, &type, reinterpret_cast<LPBYTE>(buffer), nullptr),
              ERROR_INVALID_PARAMETER);
    EXPECT_EQ(RegQueryValueExA(key, "absent", nullptr, &type, nullptr, &size), ERROR_FILE_NOT_FOUND);

    char name[3];
    DWORD nameSize = sizeof name;
    ASSERT_EQ(RegSetValueExA(key, "long", 0, REG_SZ, reinterpret_cast<const BYTE*>("v"), 2), ERROR_SUCCESS);
    EXPECT_EQ(RegEnumValueA(key, 1, name, &nameSize, nullptr, nullptr, nullptr, nullptr), ERROR_MORE_DATA);
}

TEST_F(Registry, DeletingValuesAndKeys)
{
    HKEY app = Create(HKEY_CURRENT_USER, "Software\\App");
    HKEY leaf = Create(app, "Recent File List");
    ASSERT_EQ(RegSetValueExA(leaf, "File1", 0, REG_SZ, reinterpret_cast<const BYTE*>("/a.wav"), 7), ERROR_SUCCESS);
    ASSERT_EQ(RegSetValueExA(leaf, "File2", 0, REG_SZ, reinterpret_cast<const BYTE*>("/b.wav"), 7), ERROR_SUCCESS);

    EXPECT_EQ(RegDeleteValueA(leaf, "file1"), ERROR_SUCCESS);
    EXPECT_EQ(RegDeleteValueA(leaf, "File1"), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(Query(leaf, "File2").second, "/b.wav\0"s);

    EXPECT_EQ(RegDeleteKeyA(HKEY_CURRENT_USER, "Software\\App"), ERROR_ACCESS_DENIED); // it has a sub-key
    EXPECT_EQ(RegDeleteKeyA(app, "Recent File List"), ERROR_SUCCESS);
    EXPECT_EQ(RegDeleteKeyA(app, "Recent File List"), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(RegQueryValueExA(leaf, "File2", nullptr, nullptr, nullptr, nullptr), ERROR_KEY_DELETED);
    EXPECT_EQ(RegSetValueExA(leaf, "File3", 0, REG_SZ, reinterpret_cast<const BYTE*>("x"), 2), ERROR_KEY_DELETED);
    EXPECT_EQ(RegDeleteKeyA(app, ""), ERROR_SUCCESS); // the key itself
    EXPECT_EQ(RegDeleteKeyA(HKEY_CURRENT_USER, ""), ERROR_ACCESS_DENIED);
    EXPECT_EQ(RegDeleteKeyA(app, nullptr), ERROR_INVALID_PARAMETER);
    EXPECT_EQ(FileText().find("App"), std::string::npos);
}

TEST_F(Registry, LinesThatAreNoValuesAreIgnored)
{
    const std::string folder = dir.path() + "/Brannox/QuorlenAce64";
    ASSERT_EQ(::system(("mkdir -p '" + folder + "'").c_str()), 0);
    const std::string text = "[HKEY_CURRENT_USER\\Software\\Hand\\Made]\nbroken=notavalue\nbad=\"open\ngood=dword:7\n";
    WriteAllBytes(folder + "/registry.ini", std::vector<unsigned char>(text.begin(), text.end()));

    HKEY parent = nullptr;
    // A parent without a section of its own still exists.
    ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, "Software\\Hand", 0, KEY_READ, &parent), ERROR_SUCCESS);
    HKEY key = Create(parent, "Made");
    EXPECT_EQ(Query(key, "broken").second, "missing");
    EXPECT_EQ(Query(key, "good"), std::make_pair(DWORD{REG_DWORD}, "\x07\x00\x00\x00"s));
    char name[16];
    DWORD nameSize = sizeof name;
    ASSERT_EQ(RegEnumValueA(key, 0, name, &nameSize, nullptr, nullptr, nullptr, nullptr), ERROR_SUCCESS);
    EXPECT_STREQ(name, "good");
    RegCloseKey(parent);
}

TEST_F(Registry, AFileChangedInPlaceIsReadAgain)
{
    HKEY key = Create(HKEY_CURRENT_USER, "Software\\Edited");
    const DWORD one = 1;
    ASSERT_EQ(RegSetValueExA(key, "v", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&one), 4), ERROR_SUCCESS);
    EXPECT_EQ(Query(key, "v"), std::make_pair(DWORD{REG_DWORD}, "\x01\x00\x00\x00"s));
    // Rewritten in place with the same length, as an editor may save it.
    std::string text = FileText();
    const std::size_t at = text.find("dword:00000001");
    ASSERT_NE(at, std::string::npos);
    text[at + 13] = '2';
    WriteAllBytes(dir.path() + "/Brannox/QuorlenAce64/registry.ini", std::vector<unsigned char>(text.begin(), text.end()));
    EXPECT_EQ(Query(key, "v"), std::make_pair(DWORD{REG_DWORD}, "\x02\x00\x00\x00"s));
}

TEST_F(Registry, WritersInSeveralThreadsAndProcessesLoseNothing)
{
    HKEY key = Create(HKEY_CURRENT_USER, "Software\\Shared");
    auto writeMany = [](const std::string& prefix) {
        HKEY own = nullptr;
        if (RegOpenKeyExA(HKEY_CURRENT_USER, "Software\\Shared", 0, KEY_WRITE, &own) != ERROR_SUCCESS)
            return false;
        bool ok = true;
        for (DWORD i = 0; i < 10; ++i)
            ok = ok && RegSetValueExA(own, (prefix + std::to_string(i)).c_str(), 0, REG_DWORD,
                                      reinterpret_cast<const BYTE*>(&i), 4) == ERROR_SUCCESS;
        return RegCloseKey(own) == ERROR_SUCCESS && ok;
    };
    std::vector<pid_t> children;
    for (int p = 0; p < 3; ++p) {
        const pid_t child = ::fork();
        if (child == 0)
            ::_exit(writeMany("process" + std::to_string(p) + "-") ? 0 : 1);
        children.push_back(child);
    }
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&, t] { EXPECT_TRUE(writeMany("thread" + std::to_string(t) + "-")); });
    for (std::thread& thread : threads)
        thread.join();
    for (const pid_t child : children) {
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    DWORD count = 0;
    char name[32];
    for (DWORD size = sizeof name; RegEnumValueA(key, count, name, &size, nullptr, nullptr, nullptr, nullptr) ==
                                   ERROR_SUCCESS;
         size = sizeof name)
        ++count;
    EXPECT_EQ(count, 7u * 10u);
}

} // namespace

#include "support/TestSupport.h"

#include "core/base/ProgramGlobals.h"
#include "core/base/SettingsFile.h"
#include "core/search/Vocabulary.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace radovaru::test {

std::string dataPath(const std::string& name) { return std::string(RADOVARU_TEST_DATA) + "/" + name; }

std::string readBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

void writeBytes(const std::string& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out)
        throw std::runtime_error("cannot write " + path);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

TempHome::TempHome()
{
    path_ = dir_.path().toStdString() + "/";
    previous_ = programGlobals().programFolder;
    setProgramFolder(path_);
}

TempHome::~TempHome()
{
    if (!previous_.empty())
        setProgramFolder(previous_);
}

bool seedRecipeHome(const TempHome& home)
{
    writeBytes(home.file("RADOVARU.csv"), readBytes(dataPath("recipewin/recipes.csv")));
    WriteSetting("", "FILE", "RADOVARU.csv");
    return WriteDefaultVocabulary();
}

} // namespace radovaru::test

#pragma once
// Helpers shared by the tests: fixture paths, byte-exact file access and a
// temporary program folder.

#include <QTemporaryDir>

#include <string>

namespace radovaru::test {

// Path of a file in tests/data.
std::string dataPath(const std::string& name);

std::string readBytes(const std::string& path);
void writeBytes(const std::string& path, const std::string& bytes);

// A fresh program folder in a temporary directory, installed as the program
// folder of the shell globals for the lifetime of the object.
class TempHome {
public:
    TempHome();
    ~TempHome();
    const std::string& path() const { return path_; } // with trailing '/'
    std::string file(const std::string& name) const { return path_ + name; }

private:
    QTemporaryDir dir_;
    std::string path_;
    std::string previous_;
};

// Lays the sample collection of the recipe window tests into `home`: its
// recipe file, the setting that names it and the default vocabulary. False
// when the vocabulary could not be written.
bool seedRecipeHome(const TempHome& home);

} // namespace radovaru::test

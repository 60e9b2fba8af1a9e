// Temporary fragment folders for tests, removed with their files at the end.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>

// A temporary folder removed with its files at the end of the test.
class TEMP_DIR
{
  public:
    TEMP_DIR()
    {
        char pattern[] = "/tmp/orcworldXXXXXX";
        myPath = mkdtemp(pattern);
    }
    ~TEMP_DIR() { std::system(("rm -rf '" + myPath + "'").c_str()); }
    TEMP_DIR(const TEMP_DIR &) = delete;
    TEMP_DIR &operator=(const TEMP_DIR &) = delete;

    const std::string &path() const { return myPath; }
    std::string file(const std::string &name) const { return myPath + "/" + name; }
    std::string write(const std::string &name, const std::string &text) const
    {
        std::string p = file(name);
        FILE *f = std::fopen(p.c_str(), "wb");
        std::fwrite(text.data(), 1, text.size(), f);
        std::fclose(f);
        return p;
    }

  private:
    std::string myPath;
};

// Writes the pages' facts (web/page_facts.h) to the file named by its one argument. The build runs
// it under node, so the facts come from the same code the site's programs are built from.

#include <cstdio>
#include <string>

#include "web/page_facts.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fputs("usage: page_facts FILE\n", stderr);
    return 2;
  }
  const std::string script = skaldor::web::pageFactsScript();
  std::FILE* file = std::fopen(argv[1], "wb");
  if (file == nullptr) {
    std::perror(argv[1]);
    return 1;
  }
  const bool written = std::fwrite(script.data(), 1, script.size(), file) == script.size();
  if (std::fclose(file) != 0 || !written) {
    std::perror(argv[1]);
    return 1;
  }
  return 0;
}

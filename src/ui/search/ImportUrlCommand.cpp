#include "ui/search/ImportUrlCommand.h"

#include "core/base/CommandLine.h"
#include "core/recipes/RecipeRecord.h"
#include "core/search/WebPageLoad.h"

#include <cstdio>
#include <cstring>

namespace radovaru {

bool wantsImportUrl(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--import-url") == 0 || std::strncmp(argv[i], "--import-url=", 13) == 0)
            return true;
    return false;
}

int runImportUrlCommand(const CommandLine& cl)
{
    const std::string source = cl.value("import-url");
    if (source.empty()) {
        std::fprintf(stderr, "radovaru: --import-url needs an address or a saved page\n");
        return 2;
    }
    const WebRecipe web = fetchWebRecipe(source, {});
    if (!web.import.ok) {
        std::fprintf(stderr, "radovaru: %s\n", web.import.message.c_str());
        return 1;
    }
    const std::string line = FormatRecordLine(recordFromImport(web.import));
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fprintf(stderr, "%s\n", web.import.fromRecipeData ? "source: schema.org Recipe" : "source: page text (analyser)");
    if (web.import.truncated)
        std::fprintf(stderr, "truncated: only the first entries were read\n");
    if (!web.import.pictureUrl.empty())
        std::fprintf(stderr, "picture: %s (%s)\n", web.import.pictureUrl.c_str(),
                     web.picture.isNull() ? "not loaded" : "loaded");
    return 0;
}

} // namespace radovaru

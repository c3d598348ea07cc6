#include "search/Vocabulary.h"
namespace radovaru {
void WriteDefaultVocabulary() {}
} // namespace radovaru

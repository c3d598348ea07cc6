#pragma once
namespace radovaru {
// Writes the default vocabulary file at first start.
void WriteDefaultVocabulary();
} // namespace radovaru

#include "layout/Fonts.h"
namespace radovaru {
void installFontSubstitutions() {}
} // namespace radovaru

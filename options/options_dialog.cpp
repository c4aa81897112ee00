#include "options/options.h"

void Options::ShowDialog()
{
}

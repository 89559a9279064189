#include "TForm1.h"

void TForm1::butPlayClick()
{
}

void TForm1::butStopClick()
{
}

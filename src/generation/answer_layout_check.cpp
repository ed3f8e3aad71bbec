#include "generation/answer_layout_check.h"

TextLayoutCheck CheckAnswerLayout(QStringView answer)
{
    return CheckTextLayout(answer);
}

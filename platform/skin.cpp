#include "skin.h"

TSkinData::TSkinData(QWidget *parent)
    : TComponent(parent)
{
}

/*
 * Builds the skin engine once, when the loaded layout marks the skin active, from the
 * comma-separated settings strings.
 */
#include "skin.h"

#include "skinengine.h"

using namespace Qt::StringLiterals;

TSkinData::TSkinData(QWidget *parent)
    : TComponent(parent)
{
}

TSkinData::~TSkinData() = default;

void TSkinData::Loaded()
{
    // An inactive skin or an existing engine returns early, so later calls add no second engine.
    if (!m_active || m_engine)
        return;
    TSkinEngine::Settings settings;
    settings.skin = m_skinStream;
    settings.disableTag = m_disableTag;
    settings.controls = m_skinControls.split(u',');
    settings.options = m_options.split(u',');
    settings.wholeApplication = m_skinFormtype == u"sfMainform";
    settings.otherClasses = m_skin3rd;
    m_engine = new TSkinEngine(settings, window(), this);
}

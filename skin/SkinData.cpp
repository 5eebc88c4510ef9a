/*
 * Builds a TSkinEngine for the form from the stored skin settings once the layout is read;
 * SkinFormtype sfMainform skins the whole application.
 */
#include "SkinData.h"

#include "SkinEngine.h"

using namespace Qt::StringLiterals;

TSkinData::TSkinData(QWidget *parent)
    : TComponent(parent)
{
}

TSkinData::~TSkinData() = default;

void TSkinData::Loaded()
{
    // An inactive skin does nothing, and a second call keeps the engine already made.
    if (!m_active || m_engine)
        return;
    TSkinEngine::Configuration configuration;
    configuration.skin = m_skinStream;
    configuration.disableTag = m_disableTag;
    configuration.controls = m_skinControls.split(u',');
    configuration.options = m_options.split(u',');
    configuration.wholeApplication = m_skinFormtype == u"sfMainform";
    configuration.otherClasses = m_skin3rd;
    m_engine = new TSkinEngine(configuration, window(), this);
}

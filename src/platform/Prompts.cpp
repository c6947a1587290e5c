/*
 * Shows the wait cursor for exactly as long as a WaitCursor lives.
 */
#include "Prompts.h"

WaitCursor::WaitCursor(Prompts &prompts) : m_prompts(prompts)
{
    m_prompts.SetWaitCursor(true);
}

WaitCursor::~WaitCursor()
{
    m_prompts.SetWaitCursor(false);
}

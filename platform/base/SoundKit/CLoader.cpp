/*
 * Runs one worker thread that first builds the engine's output through the opener, then decodes
 * queued sources one at a time. m_lock guards the queue and flags, and m_wake signals both the
 * opening and new work. Decode takes a reference on each queued source and Run gives it back after
 * decoding; the destructor gives back those still waiting. The output is reset only after the
 * thread has joined.
 */
#include "platform/base/SoundKit/CLoader.h"

#include <algorithm>
#include <system_error>

#include <SDL2/SDL.h>

#include "platform/base/SoundKit/CSoundSource.h"

namespace SoundKit
{
std::unique_ptr<CLoader> CLoader::Start(OutputOpener opener)
{
    std::unique_ptr<CLoader> loader(new CLoader(std::move(opener)));
    try
    {
        loader->m_thread = std::thread(&CLoader::Run, loader.get());
    }
    catch (const std::system_error&)
    {
        // The loader is destroyed here; its thread never ran, so the destructor skips the join.
        return nullptr;
    }
    return loader;
}

CLoader::CLoader(OutputOpener opener) : m_opener(std::move(opener)), m_opened(false), m_stopping(false) {}

CLoader::~CLoader()
{
    std::deque<CSoundSource*> waiting;
    {
        std::lock_guard<std::mutex> lock(m_lock);
        m_stopping = true;
        waiting.swap(m_waiting);
    }
    m_wake.notify_all();
    // Whoever waits for one of these decodes is let go before the thread is
    // joined, which may still be opening the output.
    for (CSoundSource* source : waiting)
    {
        source->WithdrawDecode();
        source->Drop();
    }
    if (m_thread.joinable())
        m_thread.join();
    m_output.reset();
}

IAudioOutput* CLoader::GetOutput()
{
    std::unique_lock<std::mutex> lock(m_lock);
    m_wake.wait(lock, [this] { return m_opened; });
    return m_output.get();
}

void CLoader::Decode(CSoundSource* source, bool first)
{
    {
        std::lock_guard<std::mutex> lock(m_lock);
        if (m_stopping)
            return;
        // Finding the source here keeps it queued once, with one reference.
        auto waiting = std::find(m_waiting.begin(), m_waiting.end(), source);
        if (waiting != m_waiting.end())
        {
            if (first)
            {
                m_waiting.erase(waiting);
                m_waiting.push_front(source);
            }
            return;
        }
        // A source that refuses, being decoded or done already, is not queued and gets no
        // reference.
        if (!source->AskDecode())
            return;
        source->Grab();
        if (first)
            m_waiting.push_front(source);
        else
            m_waiting.push_back(source);
    }
    m_wake.notify_all();
}

void CLoader::Run()
{
    std::unique_ptr<IAudioOutput> output = m_opener();
    m_opener = nullptr;
    {
        std::lock_guard<std::mutex> lock(m_lock);
        m_output = std::move(output);
        m_opened = true;
    }
    m_wake.notify_all();
    for (;;)
    {
        CSoundSource* source = nullptr;
        {
            std::unique_lock<std::mutex> lock(m_lock);
            m_wake.wait(lock, [this] { return m_stopping || !m_waiting.empty(); });
            // Stopping wins over work still queued, which the destructor has already taken away.
            if (m_stopping)
                break;
            source = m_waiting.front();
            m_waiting.pop_front();
        }
        // Decoding runs outside the lock so callers can queue more meanwhile.
        source->Decode();
        source->Drop();
    }
    // The audio library keeps its error texts per thread and frees them only
    // for threads of its own.
    SDL_TLSCleanup();
}
}

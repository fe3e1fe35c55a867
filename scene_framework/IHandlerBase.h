#pragma once
// The common part of every screen handler: the manager sends "DoDataExchange" by method name before it tells a
// scene, popup or overlay that it is entered, so the handler can read what it shows. A handler registers its
// methods under these names (Behaviour::AnswerMessage); the interface names what each kind must answer.
class IHandlerBase {
public:
    virtual ~IHandlerBase() = default;
    virtual void DoDataExchange() = 0;
};

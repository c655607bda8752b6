// The web host's page side (web/WebHost.cpp): links out of the game in a new tab, and the
// parental gate as a dialog over the canvas, answered from its click.
mergeInto(LibraryManager.library, {
  $LumisetteGate: {
    box: null,
    answer: null,  // called once with the pressed button's index, −1 when closed

    close: function(pressed) {
      var gate = LumisetteGate;
      if (!gate.box) return;
      gate.box.remove();
      gate.box = null;
      var answer = gate.answer;
      gate.answer = null;
      answer(pressed);
    },

    button: function(text, label, pressed) {
      var button = document.createElement('button');
      button.type = 'button';
      button.textContent = text;
      button.setAttribute('aria-label', label);
      button.style.cssText = 'font:bold 28px sans-serif;min-width:88px;margin:8px;padding:12px 16px;' +
          'border:none;border-radius:12px;background:#f06ea9;color:#fff;cursor:pointer';
      button.addEventListener('click', function(event) {
        event.stopPropagation();
        LumisetteGate.close(pressed);
      });
      return button;
    },
  },

  $LumisetteGate__postset:
      // Escape closes the dialog and is not the game's back key meanwhile; registered at load,
      // so it runs before the game's own key listeners.
      'window.addEventListener("keydown", function(event) {' +
      '  if (!LumisetteGate.box) return;' +
      '  if (event.key === "Escape") LumisetteGate.close(-1);' +
      '  event.stopImmediatePropagation();' +
      '}, true);',

  lumisette_gate_ask__deps: ['$LumisetteGate', 'lumisette_gate_answered'],
  lumisette_gate_ask: function(text, first, second, third) {
    var gate = LumisetteGate;
    if (gate.box) gate.close(-1);
    var box = document.createElement('div');
    box.id = 'lumisette-gate';
    box.setAttribute('role', 'dialog');
    box.setAttribute('aria-modal', 'true');
    box.setAttribute('aria-label', 'Lumisette');
    box.style.cssText = 'position:fixed;inset:0;z-index:1000;display:flex;align-items:center;' +
        'justify-content:center;background:rgba(0,0,0,0.55);touch-action:none';
    var panel = document.createElement('div');
    panel.style.cssText = 'background:#fff;border-radius:20px;padding:24px 28px;max-width:80vw;' +
        'text-align:center;font:22px sans-serif;color:#333;box-shadow:0 8px 32px rgba(0,0,0,0.4)';
    var title = document.createElement('div');
    title.textContent = 'Lumisette';
    title.style.cssText = 'font-weight:bold;margin-bottom:12px';
    var question = document.createElement('p');
    question.className = 'question';
    question.textContent = UTF8ToString(text);
    var buttons = document.createElement('div');
    [first, second, third].forEach(function(value, index) {
      buttons.appendChild(gate.button(String(value), String(value), index));
    });
    var close = gate.button('\u00d7', 'Close', -1);
    close.style.background = '#999';
    buttons.appendChild(close);
    panel.appendChild(title);
    panel.appendChild(question);
    panel.appendChild(buttons);
    box.appendChild(panel);
    // A tap beside the panel closes it, as a wrong answer; none reaches the game.
    box.addEventListener('click', function(event) {
      if (event.target === box) gate.close(-1);
    });
    ['pointerdown', 'pointerup', 'mousedown', 'mouseup', 'touchstart', 'touchend', 'touchmove']
        .forEach(function(name) {
          box.addEventListener(name, function(event) { event.stopPropagation(); });
        });
    gate.box = box;
    gate.answer = function(pressed) { _lumisette_gate_answered(pressed); };
    document.body.appendChild(box);
    buttons.firstChild.focus();
  },

  lumisette_open_link: function(url) {
    var address = UTF8ToString(url);
    // Only web pages: an address is never run as script.
    if (!/^https?:\/\//i.test(address)) return 0;
    window.open(address, '_blank', 'noopener,noreferrer');
    return 1;
  },
});

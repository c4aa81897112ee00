# Game start: game-manager library, start-up modes, status window.

// One line of text over the game for what the player must know (storage that cannot keep the
// game's progress, a game that stopped), kept until the page goes.
export class Notice {
  constructor(private readonly element: HTMLElement) {}

  Show(text: string): void {
    this.element.textContent = text;
    this.element.hidden = false;
  }
}

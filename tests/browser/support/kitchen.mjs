// How a cook presses on the kitchen board: the pointer comes to rest on the button first, as the
// board takes a press only on a button that has stood still under it for 600 ms.
export const kRestMs = 700;

export async function press(locator) {
  await locator.hover();
  await locator.page().waitForTimeout(kRestMs);
  await locator.click();
}
